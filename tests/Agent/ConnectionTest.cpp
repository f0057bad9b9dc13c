// The server link in-process: framing in both directions against the fake server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Agent/Connection.h"
#include "support/FakeServer.h"

using qorvtest::FakeServer;

namespace
{
class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The singleton is destroyed first so that instance() builds a new connection. setPort()
        // must come before init() so that the new connection goes to this test's FakeServer.
        Connection::deleteT();
        con = Connection::instance();
        con->setPort(server.port());
        ASSERT_TRUE(con->init());
        ASSERT_TRUE(server.accept());
    }
    void TearDown() override { Connection::deleteT(); }

    // Sends the pieces with a pause between them, so the reader sees them apart.
    void sendInPieces(const std::vector<std::string>& pieces)
    {
        // The pieces are captured by value, so the thread never reads the caller's temporary
        // vector. TearDown does not join the thread, so each test that sends in pieces must call
        // join(); a joinable std::thread that is destroyed terminates the program.
        sender = std::thread([this, pieces] {
            for (const auto& p : pieces)
            {
                server.sendRaw(p);
                // The 20 ms pause lets getMessage() see each piece in a separate read, so the code
                // that joins partial headers and partial texts is exercised.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    void join()
    {
        if (sender.joinable())
            sender.join();
    }

    FakeServer server;
    Connection* con = nullptr;
    std::thread sender;
};
}

TEST_F(ConnectionTest, AssemblesSplitHeaderAndText)
{
    const std::string text = "(time (now 1.23))(GS (t 0.00) (pm PlayOn))";
    const std::string h = FakeServer::header(static_cast<std::uint32_t>(text.size()));
    // The header is split after its first byte, and the text at offsets 5 and 15. That gives five
    // writes, two for the header and three for the text.
    sendInPieces({h.substr(0, 1), h.substr(1), text.substr(0, 5), text.substr(5, 10), text.substr(15)});
    std::string msg;
    EXPECT_TRUE(con->getMessage(msg));
    join();
    EXPECT_EQ(text, msg);
}

// Received bytes are kept for the next message: one write that carries several messages and the
// start of another gives each message whole, in order.
TEST_F(ConnectionTest, MessagesSharingWritesComeOutWholeAndInOrder)
{
    const std::vector<std::string> texts = {"(time (now 1.00))", "(a)", std::string(5000, 'b'), "(he1 0.5)", "(last)"};
    std::string all;
    for (const auto& t : texts)
        all += FakeServer::header(static_cast<std::uint32_t>(t.size())) + t;
    // cut inside the fourth message's header and inside the last text
    const std::size_t cut1 = all.find("(he1") - 2;
    // Three bytes before the end splits "(last)" into "(la" and "st)", so the last text comes in
    // two writes.
    const std::size_t cut2 = all.size() - 3;
    sendInPieces({all.substr(0, cut1), all.substr(cut1, cut2 - cut1), all.substr(cut2)});
    for (const auto& t : texts)
    {
        std::string msg;
        EXPECT_TRUE(con->getMessage(msg));
        EXPECT_EQ(t, msg);
    }
    join();
    EXPECT_TRUE(con->isConnected());
}

TEST_F(ConnectionTest, MessageSizes)
{
    // A text of exactly MaxMessageLength is still delivered; only longer ones are skipped, as the
    // next test shows.
    std::string largest(Connection::MaxMessageLength, 'x');
    ASSERT_TRUE(server.sendMessage(""));
    ASSERT_TRUE(server.sendMessage(largest));
    ASSERT_TRUE(server.sendMessage("(a)"));
    // msg starts out non-empty, which shows that an empty message replaces the old content rather
    // than leaving it in place.
    std::string msg = "previous";
    EXPECT_TRUE(con->getMessage(msg));
    EXPECT_EQ("", msg);
    EXPECT_TRUE(con->getMessage(msg));
    EXPECT_EQ(largest, msg);
    EXPECT_TRUE(con->getMessage(msg));
    EXPECT_EQ("(a)", msg);
}

// Over-long messages are skipped whole and the next message is read; a link that closes
// inside the skipped text is given up.
TEST_F(ConnectionTest, OverlongMessageIsSkippedWhole)
{
    testing::internal::CaptureStderr();
    const std::uint32_t over = Connection::MaxMessageLength + 1;
    ASSERT_TRUE(server.sendRaw(FakeServer::header(over) + std::string(over, 'x')));
    // A text three times the limit, made only of '(', must also be passed over without being taken
    // as a message.
    ASSERT_TRUE(server.sendRaw(FakeServer::header(3 * over) + std::string(3 * over, '(')));
    ASSERT_TRUE(server.sendMessage("(a)"));
    std::string msg;
    EXPECT_TRUE(con->getMessage(msg));
    EXPECT_EQ("(a)", msg);
    EXPECT_TRUE(con->isConnected());
    // The header claims the largest 32-bit length but only 100 bytes follow before the close. The
    // skip cannot finish, so getMessage() fails, msg keeps its old value and the link counts as
    // closed.
    ASSERT_TRUE(server.sendRaw(FakeServer::header(0xFFFFFFFFu) + std::string(100, 'y')));
    server.closeClient();
    msg = "kept";
    EXPECT_FALSE(con->getMessage(msg));
    EXPECT_EQ("kept", msg);
    EXPECT_FALSE(con->isConnected());
    const std::string err = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = err.find("too long message; aborting\n"); at != std::string::npos;
         at = err.find("too long message; aborting\n", at + 1))
        ++lines;
    // There is one report for each of the three over-long headers, including the one whose text is
    // cut off by the close.
    EXPECT_EQ(3u, lines);
}

TEST_F(ConnectionTest, TextEndsAtZeroByte)
{
    // The text is seven bytes long with a zero byte after "(a)"; the message handed back stops at
    // that zero.
    ASSERT_TRUE(server.sendMessage(std::string("(a)\0(b)", 7)));
    std::string msg;
    EXPECT_TRUE(con->getMessage(msg));
    EXPECT_EQ("(a)", msg);
}

TEST_F(ConnectionTest, SendFramesAndSkipsEmpty)
{
    // An empty text is refused, and the server then sees nothing for 100 ms, so no frame was
    // written either.
    EXPECT_FALSE(con->sendMessage(""));
    EXPECT_TRUE(server.silentFor(100));
    EXPECT_TRUE(con->sendMessage("(he1 0.5)"));
    std::string text;
    ASSERT_TRUE(server.receiveMessage(text));
    EXPECT_EQ("(he1 0.5)", text);
}

TEST_F(ConnectionTest, ClosedLinkIsReportedOnceAndStaysClosed)
{
    testing::internal::CaptureStdout();
    server.closeClient();
    std::string msg = "kept";
    EXPECT_FALSE(con->getMessage(msg));
    EXPECT_EQ("kept", msg);
    EXPECT_FALSE(con->isConnected());
    EXPECT_FALSE(con->getMessage(msg));
    // Two failed reads and done() together print the closing line only once, as the whole captured
    // stdout shows.
    con->done();
    EXPECT_EQ("closed connection to 127.0.0.1:" + std::to_string(server.port()) + "\n",
              testing::internal::GetCapturedStdout());
    EXPECT_FALSE(con->sendMessage("(he1 0)"));
}

TEST_F(ConnectionTest, TruncatedTextGivesUpTheLink)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The header promises 10 bytes but only 4 arrive before the close, so the read fails and an
    // error goes to stderr.
    ASSERT_TRUE(server.sendRaw(FakeServer::header(10) + "(abc"));
    server.closeClient();
    std::string msg = "kept";
    EXPECT_FALSE(con->getMessage(msg));
    // stdout is captured here only to keep the closing line out of the test log; its text is not
    // checked.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("(getMessage) ERROR:  read returned errors '"));
    EXPECT_EQ("kept", msg);
    EXPECT_FALSE(con->isConnected());
}
