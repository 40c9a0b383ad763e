#pragma once
// The texts that more than one operation shows (UTF-8), in one place so that
// every operation and front end says the same thing.

#include <string_view>

namespace pf::messages {

inline constexpr std::string_view kNotConnected = "Pocketforgeに接続されていません";
inline constexpr std::string_view kAlreadyConnected = "既に接続されています。";
inline constexpr std::string_view kSelectFile = "転送するファイルを選択してください。";
inline constexpr std::string_view kNoSettingsWhileConnected = "通信中は設定変更できません。";
inline constexpr std::string_view kTimeout =
    "通信がタイムアウトしました。\r\n\r\n以下の理由が考えられます。\r\n\r\n- "
    "Pocketforgeが通信画面になっていない。\r\n- ケーブルが接続されていない。\r\n- "
    "通信ポート/通信速度が合っていない。";
inline constexpr std::string_view kUserBreak = "ユーザにより転送は中断されました。";
inline constexpr std::string_view kCanReceived = "XMODEM転送は、Pocketforgeによりキャンセルされました。";
inline constexpr std::string_view kXModemError = "XMODEM転送中にエラーが発生しました。";
inline constexpr std::string_view kAreaFull = "ファイルエリアの容量が足りません。";
inline constexpr std::string_view kOverwrite = "同じ名前のファイルがあります。上書きしてもよろしいですか？";
inline constexpr std::string_view kNoFolderSend = "フォルダの送信はできません。";
inline constexpr std::string_view kSameNameFolder = "同名のディレクトリがあるため転送できません。";
inline constexpr std::string_view kConnectAborted = "接続はユーザにより中断されました。";
inline constexpr std::string_view kPortOpenFailed = "通信ポートのオープンに失敗しました。";

// Log markers, written in black.
inline constexpr std::string_view kCanceledMarker = "(CANCELED)";
inline constexpr std::string_view kAbortedMarker = "(ABORTED)";
inline constexpr std::string_view kDisconnectedMarker = "(DISCONNECTED)";

} // namespace pf::messages
