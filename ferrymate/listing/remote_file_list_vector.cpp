/*
 * Fills the cartridge listing: ReadFiles clears it, checks the port, runs the listing command and
 * moves the parsed records in; Read then runs df and stores the free space.
 */
#include "ferrymate/listing/remote_file_list_vector.h"

#include "ferrymate/link/command_set.h"
#include "ferrymate/listing/listing_reply.h"

namespace pf {

RemoteListingException::RemoteListingException()
    : Exception("カートリッジのファイル一覧を読み取れませんでした。(応答に \"125 STARTING\" がありません)") {}

RemoteListingNoPortException::RemoteListingNoPortException() : Exception("Pocketforgeに接続されていません") {}

void RemoteFileListVector::Read(std::string_view directory) {
    ReadFiles(directory);
    ReplyList dfReply;
    CmdDf(*m_port, &dfReply);
    // Assigned only after both commands succeed, so any throw keeps the previous free space.
    m_freeSpace = parseFreeSpace(dfReply, directory);
}

void RemoteFileListVector::ReadFiles(std::string_view directory) {
    // Cleared before the port check, so even a missing port leaves the listing empty.
    clear();
    if (m_port == nullptr)
        throw RemoteListingNoPortException();

    ReplyList listingReply;
    CmdList(*m_port, directory, &listingReply);
    auto records = parseListingReply(listingReply);
    if (!records)
        throw RemoteListingException();
    assign(std::make_move_iterator(records->begin()), std::make_move_iterator(records->end()));
}

} // namespace pf
