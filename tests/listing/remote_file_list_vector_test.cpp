/*
 * Checks that a remote file listing reads an area over a serial line by sending an `ls -l` for the
 * area and then `df`, turning each file row into a record and taking the free space from the df
 * row for that area. Each test starts a scripted peer on the master side of a pseudo-terminal
 * pair, and the fixture then opens a port on the slave side, attaches it to the listing, reads,
 * and detaches it again. Most failure tests do a good read first, so they can show what a failure
 * clears: a failed listing empties the records but keeps the earlier free space, while a failed df
 * keeps the new records and the old free space.
 */
#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/link_clock.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "listing_fixture.h"
#include "tests/support/pty_pair.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/virtual_link_clock.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

using test::ScriptedPeer;
using Reply = std::vector<std::string>;
using Names = std::vector<std::string>;

// A full reply to the listing: the echoed command, the 125 STARTING line that must come before any
// row, a header, one row per file built by fileLine from name, columns and description, a summary
// and the closing 200 OK. The second row has an empty description, so nothing follows its time
// column.
const Reply kListing = {"ls -l /ram0",
                        "125 STARTING",
                        "Name             Mode        Size Date     Time   Description",
                        fileLine("GAME", "-wr----- 4096 24-05-01 10:00", "\x83\x51\x81\x5B\x83\x80"),
                        fileLine("save.dat", "-wr----- 130 24-05-02 11:30", ""),
                        "2 files, 35 blocks used, 989 blocks free",
                        "200 OK"};
// Only the ram0 row matters for a read of /ram0, and its Available column gives 126592;
// MissingDfLineGivesNoFreeSpace shows that the rom0 row alone yields nothing.
const Reply kDf = {"Filesystem      Bytes       Used  Available Use% Mounted on",
                   "rom0       393216          0     393216   0% /rom0",
                   "ram0       131072       4480     126592   4% /ram0", "200 OK"};

class RemoteListing : public testing::Test {
  protected:
    // A shell answering on the line with `replies`, each given as its lines.
    ScriptedPeer answer(std::initializer_list<Reply> replies) {
        std::vector<std::string> texts;
        for (const Reply& reply : replies)
            texts.push_back(test::replyLines(reply));
        // The peer plays the texts in order. An empty list makes it answer nothing, which the
        // silence tests rely on.
        return ScriptedPeer(m_pty.master(), std::move(texts));
    }

    // Reads /ram0 through a fresh port on the line the peer answers.
    void read(ScriptedPeer&) {
        // A fresh port at 38400 baud on the slave end for every read.
        TCommPort port(CommPortSettings{38400, m_pty.slavePath()});
        // The listing gets a raw pointer to a port that lives on this stack frame. Both paths
        // below clear it, so the listing never keeps a pointer to a destroyed port.
        m_listing.SetPort(&port);
        try {
            m_listing.Read("/ram0");
        } catch (...) {
            m_listing.SetPort(nullptr);
            throw;
        }
        m_listing.SetPort(nullptr);
    }

    // A first good read, so that the free space has a value to keep.
    void readGood() {
        ScriptedPeer peer = answer({kListing, kDf});
        read(peer);
        // A fatal assertion here returns only from this helper, not from the calling test.
        ASSERT_EQ(m_listing.FreeSpace(), 126592u);
    }

    test::PtyPair m_pty;
    RemoteFileListVector m_listing;
};

TEST_F(RemoteListing, ReadsRecordsAndFreeSpace) {
    ScriptedPeer peer = answer({kListing, kDf});
    read(peer);
    // Every command goes out ending in CR. df is sent only after the listing has succeeded.
    EXPECT_EQ(peer.commands(), (Names{"ls -l /ram0\r", "df\r"}));
    ASSERT_EQ(m_listing.size(), 2u);
    // The description bytes come back exactly as the peer sent them, with no conversion.
    EXPECT_EQ(m_listing[0],
              (FileInfo{"24-05-01 10:00", 4096, "GAME", "-wr-----", "\x83\x51\x81\x5B\x83\x80", 0}));
    EXPECT_EQ(m_listing[1], (FileInfo{"24-05-02 11:30", 130, "save.dat", "-wr-----", "", 0}));
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
}

TEST_F(RemoteListing, ReplyWithoutStartingIsAnErrorAndEmpty) {
    readGood();
    // The row comes before any 125 STARTING line, so the whole reply is refused and the row is
    // never kept.
    ScriptedPeer peer = answer({{"ls -l /ram0", fileLine("GAME", "x 1 d t", ""), "closing", "200 OK"}, kDf});
    try {
        read(peer);
        FAIL() << "no exception";
    } catch (const RemoteListingException& error) {
        EXPECT_NE(std::string(error.what()).find("125 STARTING"), std::string::npos);
    }
    EXPECT_TRUE(m_listing.empty());
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
    // The listing failed, so df is never sent.
    EXPECT_EQ(peer.commands(), (Names{"ls -l /ram0\r"}));
}

TEST_F(RemoteListing, ErrorReplyToListingLeavesItEmpty) {
    readGood();
    ScriptedPeer peer = answer({{"451 LOCAL ERR"}});
    EXPECT_THROW(read(peer), CmdLocalErrorException);
    EXPECT_TRUE(m_listing.empty());
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
}

TEST_F(RemoteListing, FailedDfKeepsRecordsAndFreeSpace) {
    readGood();
    Reply other = kListing;
    // Index 4 is the save.dat row (echo, 125, header, GAME, save.dat), so only GAME remains.
    other.erase(other.begin() + 4); // only GAME
    ScriptedPeer peer = answer({other, {"504 NOT IMPLEMENTED"}});
    EXPECT_THROW(read(peer), CmdNotImplementedException);
    EXPECT_EQ(namesOf(m_listing), (Names{"GAME"}));
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
}

TEST_F(RemoteListing, MissingDfLineGivesNoFreeSpace) {
    ScriptedPeer peer = answer({kListing, {"Filesystem", "rom0 1 2 3 4% /rom0", "200 OK"}});
    read(peer);
    EXPECT_EQ(m_listing.size(), 2u);
    EXPECT_EQ(m_listing.FreeSpace(), 0u);
}

// A clock ten times faster than the real one, so that the ten seconds of
// silence that end a reply pass in one.
class SilentCartridge : public RemoteListing {
  protected:
    test::VirtualLinkClock m_clock{10};
};

TEST_F(SilentCartridge, SilenceDuringListingEndsInTimeout) {
    readGood();
    // A peer with no replies: the listing times out waiting for its first line.
    ScriptedPeer peer = answer({});
    EXPECT_THROW(read(peer), CommTimeoutException);
    EXPECT_TRUE(m_listing.empty());
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
}

TEST_F(SilentCartridge, SilenceDuringDfKeepsRecords) {
    readGood();
    // The df reply never reaches 200 OK, so the timeout comes after the records have already been
    // stored.
    ScriptedPeer peer = answer({kListing, {"Filesystem"}});
    EXPECT_THROW(read(peer), CommTimeoutException);
    EXPECT_EQ(m_listing.size(), 2u);
    EXPECT_EQ(m_listing.FreeSpace(), 126592u);
}

TEST_F(RemoteListing, WithoutPortNothingIsSent) {
    readGood();
    // The earlier read left the port cleared, so this read throws without sending anything, yet it
    // still empties the records.
    EXPECT_THROW(m_listing.Read("/rom0"), RemoteListingNoPortException);
    EXPECT_TRUE(m_listing.empty());
}

} // namespace
} // namespace pf
