#pragma once
// The texts that more than one operation shows (UTF-8), in one place so that
// every operation and front end says the same thing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::messages {

inline constexpr std::string_view kNotConnected = "Pocketforgeに接続されていません";
inline constexpr std::string_view kAlreadyConnected = "既に接続されています。";
inline constexpr std::string_view kSelectFile = "転送するファイルを選択してください。";
inline constexpr std::string_view kNoSettingsWhileConnected = "通信中は設定変更できません。";
inline constexpr std::string_view kNoOsWhileConnected =
    "通信中はPocketforgeのアップグレード／バックアップはできません。";
inline constexpr std::string_view kTimeout =
    "通信がタイムアウトしました。\r\n\r\n以下の理由が考えられます。\r\n\r\n- "
    "Pocketforgeが通信画面になっていない。\r\n- ケーブルが接続されていない。\r\n- "
    "通信ポート/通信速度が合っていない。";
inline constexpr std::string_view kUserBreak = "ユーザにより転送は中断されました。";
inline constexpr std::string_view kCanReceived = "XMODEM転送は、Pocketforgeによりキャンセルされました。";
inline constexpr std::string_view kXModemError = "XMODEM転送中にエラーが発生しました。";
inline constexpr std::string_view kAreaFull = "ファイルエリアの容量が足りません。";
inline constexpr std::string_view kOverwrite = "同じ名前のファイルがあります。上書きしてもよろしいですか？";
// The overwrite question with the file named as each side knows it.
inline std::string OverwriteQuestion(std::string_view cartridgeFile, std::string_view pcFile) {
    return std::string(kOverwrite) + "\r\n\r\nカートリッジ：" + std::string(cartridgeFile) + "\r\nPC：" +
           std::string(pcFile);
}
inline constexpr std::string_view kNoFolderSend = "フォルダの送信はできません。";
inline std::string EmptyFileNotSent(std::string_view name) {
    return "「" + std::string(name) + "」は空のファイルです。送信できません。";
}
inline constexpr std::string_view kSameNameFolder = "同名のディレクトリがあるため転送できません。";
inline constexpr std::string_view kControlInFileName =
    "ファイル名に改行などの制御文字が含まれているため、送信できません。ファイル名を変えてください。";
inline constexpr std::string_view kControlInSendField =
    "名前・説明・リソース・app_id に改行などの制御文字は使えません。";
inline constexpr std::string_view kConnectAborted = "接続はユーザにより中断されました。";
inline constexpr std::string_view kPortOpenFailed = "通信ポートのオープンに失敗しました。";

// Replacing a cartridge file: the question when the area has no room for
// the new file beside the old one, and the note when a replacement stopped
// after the new file went in under its temporary name.
inline std::string ReplaceInPlaceQuestion(std::string_view name, std::uint64_t needed, std::uint64_t free) {
    return "エリアの空き (" + std::to_string(free) + " バイト) が足りないため、新しいファイル (" +
           std::to_string(needed) + " バイト) を「" + std::string(name) +
           "」と並べて置けません。\r\n\r\n古いファイルを先に削除してから送信しますか？\r\n(送信に失敗すると、"
           "どちらのファイルも残りません)";
}
inline std::string LeftUnderTemporaryName(std::string_view name, std::string_view temporaryPath) {
    return "「" + std::string(name) + "」の置き換えが途中で止まりました。新しいファイルは「" +
           std::string(temporaryPath) + "」という名前で残っています。";
}

// The PC pane: names an entry cannot take, and the questions and failures
// of moving to the trash, renaming, creating a folder and opening a file.
// A failure names the entry and ends with the system's reason in
// parentheses.
inline constexpr std::string_view kPcNameEmpty = "名前がありません";
inline constexpr std::string_view kPcNameDots = "「.」と「..」は名前にできません";
inline constexpr std::string_view kPcNameSlash = "名前に「/」は使えません";
inline constexpr std::string_view kPcNameNul = "名前にNUL文字は使えません";

inline std::string TrashOneQuestion(std::string_view name) {
    return "「" + std::string(name) + "」をごみ箱に移動しますか？";
}
inline std::string TrashManyQuestion(std::size_t count) {
    return "選択した " + std::to_string(count) + " 個の項目をごみ箱に移動しますか？";
}
inline std::string TrashFailed(std::string_view name, std::string_view reason) {
    return "「" + std::string(name) + "」をごみ箱に移動できませんでした。(" + std::string(reason) + ")";
}
inline std::string TrashUnavailable(std::string_view folder, std::string_view reason) {
    return "ごみ箱のフォルダ「" + std::string(folder) + "」を用意できませんでした。(" + std::string(reason) +
           ")";
}
inline std::string RenameFailed(std::string_view name, std::string_view newName, std::string_view reason) {
    return "「" + std::string(name) + "」の名前を「" + std::string(newName) + "」に変更できませんでした。(" +
           std::string(reason) + ")";
}
inline std::string CreateFolderFailed(std::string_view name, std::string_view reason) {
    return "フォルダ「" + std::string(name) + "」を作成できませんでした。(" + std::string(reason) + ")";
}
inline std::string OpenFailed(std::string_view name) {
    return "「" + std::string(name) + "」を開くプログラムを起動できませんでした。";
}

// Log markers, written in black.
inline constexpr std::string_view kCanceledMarker = "(CANCELED)";
inline constexpr std::string_view kAbortedMarker = "(ABORTED)";
inline constexpr std::string_view kDisconnectedMarker = "(DISCONNECTED)";

} // namespace pf::messages
