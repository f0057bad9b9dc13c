/*
 * Checks the bytes that DrawInRoboviz produces for drawing datagrams, in two layers. The first
 * layer calls the static field writers and message builders directly and compares their buffers.
 * The second layer runs whole flushes over UDP: the fixture binds a loopback receiver on a free
 * port and points the shared drawing instance at it. Each test fills the instance's public message
 * queues directly, calls execute() through flush(), and compares each datagram received. The
 * queues are emptied before and after every test, and the instance's previous port is put back, so
 * that no state leaks between tests that share the singleton.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Agent/DrawInRoboviz.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// Each head and tail value is cut to one unsigned byte, and the text goes in between without a
// terminator. For example, bytes({0, 0}, "draw", {0}) is the seven bytes 0 0 d r a w 0.
Bytes bytes(std::initializer_list<int> head, const std::string& text = "", std::initializer_list<int> tail = {})
{
    Bytes b;
    for (int v : head)
        b.push_back(static_cast<unsigned char>(v));
    b.insert(b.end(), text.begin(), text.end());
    for (int v : tail)
        b.push_back(static_cast<unsigned char>(v));
    return b;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// Copies and frees a builder's buffer.
template <class Build> Bytes built(Build build)
{
    // The builder returns a buffer made with new[] and reports its length through the pointer. len
    // starts at -1, so it only holds a usable length once the builder has set it.
    int len = -1;
    unsigned char* buf = build(&len);
    // The bytes are copied out before delete[], so the returned vector owns its data.
    Bytes b(buf, buf + len);
    delete[] buf;
    return b;
}

// UDP receiver on the loopback address that "localhost" resolves to first,
// with an ephemeral port handed to the drawing client.
class DrawInRobovizTest : public testing::Test
{
protected:
    // The drawing object is a singleton that all tests share. Its queues are emptied here first,
    // so messages left by an earlier test are not sent again.
    void SetUp() override
    {
        draw = DrawInRoboviz::instance();
        clearQueues();
        oldPort = draw->getPort();

        struct addrinfo hints;
        std::memset(&hints, 0, sizeof hints);
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        struct addrinfo* res = nullptr;
        // Service "0" makes bind() take an ephemeral port. Only the first address that "localhost"
        // resolves to is used, so the receiver may be IPv4 or IPv6.
        ASSERT_EQ(getaddrinfo("localhost", "0", &hints, &res), 0);
        fd = socket(res->ai_family, res->ai_socktype, res->ai_protocol);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(bind(fd, res->ai_addr, res->ai_addrlen), 0);
        freeaddrinfo(res);

        struct sockaddr_storage addr;
        socklen_t addrLen = sizeof addr;
        ASSERT_EQ(getsockname(fd, reinterpret_cast<struct sockaddr*>(&addr), &addrLen), 0);
        // The port is read back with getsockname(), and the sockaddr type is chosen by the family
        // that was actually bound.
        const unsigned short port = addr.ss_family == AF_INET
                                        ? ntohs(reinterpret_cast<struct sockaddr_in*>(&addr)->sin_port)
                                        : ntohs(reinterpret_cast<struct sockaddr_in6*>(&addr)->sin6_port);
        draw->setPort(std::to_string(port));

        // guards against a hang only; nothing here measures time
        struct timeval tv = {10, 0};
        // A 10 s receive timeout makes a missing datagram show up as a failed recv() in flush()
        // rather than a test that never ends.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }

    void TearDown() override
    {
        // Clearing the queues again, and restoring the old port, leaves the singleton as other
        // tests found it.
        clearQueues();
        draw->setPort(oldPort);
        if (fd >= 0)
            close(fd);
    }

    void clearQueues()
    {
        draw->drawCircleMessage.clear();
        draw->drawSphereMessage.clear();
        draw->drawAgentMessage.clear();
        draw->drawLineMessage.clear();
        draw->drawPolygonMessage.clear();
        draw->drawPointMessage.clear();
    }

    // Datagrams up to and including the closing buffer swap of "draw".
    std::vector<Bytes> flush()
    {
        std::vector<Bytes> got;
        EXPECT_EQ(draw->execute(), 0);
        const Bytes swap = bytes({0, 0}, "draw", {0});
        for (int i = 0; i < 100; ++i)
        {
            // 2048 bytes covers every datagram these tests cause. The largest, the capped polygon,
            // is 196 bytes.
            unsigned char buf[2048];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n < 0)
            {
                ADD_FAILURE() << "no datagram received";
                break;
            }
            got.emplace_back(buf, buf + n);
            if (got.back() == swap)
                break;
        }
        return got;
    }

    DrawInRoboviz* draw = nullptr;
    std::string oldPort;
    int fd = -1;
};
} // namespace

TEST(DrawInRobovizFields, FloatsAreSixCharacters)
{
    struct Case
    {
        float value;
        const char* expected;
    };
    // Each expected string is the first six characters of the value's decimal text, so large
    // values lose digits rather than widen the field. 1000000 gives "100000" and -3.4e38 gives
    // "-34028". 0.5 is padded to "0.5000".
    const Case cases[] = {
        {-15.0f, "-15.00"}, {0.5f, "0.5000"},   {1.2f, "1.2000"},   {-0.05f, "-0.050"},
        {200.0f, "200.00"}, {0.0f, "0.0000"},   {1000000.0f, "100000"}, {-3.40282347e38f, "-34028"},
    };
    for (const Case& c : cases)
    {
        // The buffer is pre-filled with 'x' so that any byte written beyond the six-character
        // field would show.
        unsigned char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(DrawInRoboviz::writeFloatToBuf(buf, c.value), 6);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), c.expected) << c.value;
        EXPECT_EQ(buf[6], 'x'); // nothing written past the field
    }
}

TEST(DrawInRobovizFields, ColoursStringsAndAgentIds)
{
    const float colour[4] = {0.5f, 1.0f, 0.0f, -0.5f};
    unsigned char buf[4];
    EXPECT_EQ(DrawInRoboviz::writeColorToBuf(buf, colour, 4), 4);
    // The expected bytes follow value×255 truncated and taken modulo 256: 0.5 gives 127, 1.0 gives
    // 255 and -0.5 gives -127, which is stored as 129.
    EXPECT_EQ(Bytes(buf, buf + 4), bytes({127, 255, 0, 129}));

    const float odd[3] = {2.0f, 1e30f, 0.2f};
    EXPECT_EQ(DrawInRoboviz::writeColorToBuf(buf, odd, 3), 3);
    // Values outside 0..1 are not clamped. 2.0 gives 510, stored as 254, and 0.2 gives 51.
    EXPECT_EQ(Bytes(buf, buf + 3), bytes({254, 0, 51}));

    unsigned char sbuf[8];
    const std::string abc = "abc";
    // A string is written with its terminating zero, so "abc" takes 4 bytes. A null string pointer
    // writes just the single zero byte.
    EXPECT_EQ(DrawInRoboviz::writeStringToBuf(sbuf, &abc), 4);
    EXPECT_EQ(Bytes(sbuf, sbuf + 4), bytes({}, "abc", {0}));
    EXPECT_EQ(DrawInRoboviz::writeStringToBuf(sbuf, nullptr), 1);
    EXPECT_EQ(sbuf[0], 0);

    const float red[3] = {1, 0, 0};
    const std::string hi = "hi";
    // With text "hi", the annotation carries a colour and the text. Ids 7 and 11 give third bytes
    // 134 and 138, four apart like the ids.
    EXPECT_EQ(built([&](int* len) { return DrawInRoboviz::newAgentAnnotation(&hi, false, 7, red, len); }),
              bytes({2, 1, 134, 255, 0, 0}, "hi", {0}));
    // With no text, the builder returns only three bytes, and no colour follows.
    EXPECT_EQ(built([&](int* len) { return DrawInRoboviz::newAgentAnnotation(nullptr, true, 1, red, len); }),
              bytes({2, 2, 0}));
    EXPECT_EQ(built([&](int* len) { return DrawInRoboviz::newAgentAnnotation(nullptr, false, 11, red, len); }),
              bytes({2, 2, 138}));
    // A null name gives a buffer swap that is only the two header bytes and a zero.
    EXPECT_EQ(built([](int* len) { return DrawInRoboviz::newBufferSwap(nullptr, len); }), bytes({0, 0, 0}));
}

TEST_F(DrawInRobovizTest, EmptyFlushSendsOnlyTheBufferSwap)
{
    const std::vector<Bytes> got = flush();
    ASSERT_EQ(got.size(), 1u);
    // With every queue empty, a flush still ends with the buffer swap, and that swap is the only
    // datagram.
    EXPECT_EQ(got[0], bytes({0, 0}, "draw", {0}));
}

TEST_F(DrawInRobovizTest, CircleAndLineDatagrams)
{
    DrawInRoboviz::circleMsg circle;
    circle.center = salt::Vector3f(-15, 0, 0);
    circle.radius = 1.2f;
    circle.thickness = 1;
    draw->drawCircleMessage.push_back(circle);

    DrawInRoboviz::lineMsg line;
    line.startPoint = salt::Vector3f(0, 0, 0);
    line.endPoint = salt::Vector3f(1, 2, 0);
    line.name = "line04";
    draw->drawLineMessage.push_back(line);

    const std::vector<Bytes> got = flush();
    ASSERT_EQ(got.size(), 3u);

    // The four six-character fields are centre x, centre y, radius and thickness. Colour and name
    // were not set, so red and "unnamed" appear, and "draw." is put before the name. Length: 2 +
    // 24 + 3 + 13 = 42.
    const Bytes expectedCircle =
        concat({bytes({1, 0}), text("-15.000.00001.20001.0000"), bytes({255, 0, 0}, "draw.unnamed", {0})});
    EXPECT_EQ(got[0].size(), 42u);
    EXPECT_EQ(got[0], expectedCircle);

    // Seven six-character fields: the start point, the end point, and a seventh field, 2.0000,
    // that the test never set. Length: 2 + 42 + 3 + 12 = 59.
    const Bytes expectedLine = concat({bytes({1, 1}), text("0.00000.00000.00001.00002.00000.00002.0000"),
                                       bytes({255, 0, 0}, "draw.line04", {0})});
    EXPECT_EQ(got[1].size(), 59u);
    EXPECT_EQ(got[1], expectedLine);

    EXPECT_EQ(got[2], bytes({0, 0}, "draw", {0}));

    // the flush leaves the queues as they are
    EXPECT_EQ(draw->drawCircleMessage.size(), 1u);
    EXPECT_EQ(draw->drawLineMessage.size(), 1u);
}

TEST_F(DrawInRobovizTest, QueuesAreSentInFixedOrder)
{
    DrawInRoboviz::pointMsg point;
    point.point = salt::Vector3f(1, 2, 3);
    draw->drawPointMessage.push_back(point);

    DrawInRoboviz::polygonMsg poly;
    poly.vertexes = {salt::Vector3f(0, 0, 0), salt::Vector3f(1, 0, 0), salt::Vector3f(0, 1, 0)};
    poly.r = 0.0f;
    poly.g = 1.0f;
    poly.b = 0.0f;
    poly.a = 0.5f;
    poly.name = "p";
    draw->drawPolygonMessage.push_back(poly);

    DrawInRoboviz::lineMsg line;
    draw->drawLineMessage.push_back(line);

    DrawInRoboviz::agentMsg agent;
    agent.text = "7";
    agent.position = salt::Vector3f(1, -1, 0);
    agent.r = 1;
    agent.g = 1;
    agent.b = 1;
    agent.name = "a";
    draw->drawAgentMessage.push_back(agent);

    DrawInRoboviz::circleMsg sphere;
    sphere.center = salt::Vector3f(0, 0, 0.5f);
    sphere.radius = 0.1f;
    sphere.name = "s";
    draw->drawSphereMessage.push_back(sphere);

    DrawInRoboviz::circleMsg circle;
    draw->drawCircleMessage.push_back(circle);

    // The messages were queued as point, polygon, line, agent text, sphere and circle. They arrive
    // in the order circle, sphere, agent text, line, polygon, point, then the swap; that order is
    // given by the queue, not by the order of the push_back calls.
    const std::vector<Bytes> got = flush();
    ASSERT_EQ(got.size(), 7u);
    const int kinds[7][2] = {{1, 0}, {1, 3}, {2, 0}, {1, 1}, {1, 4}, {1, 2}, {0, 0}};
    for (int i = 0; i < 7; ++i)
    {
        ASSERT_GE(got[i].size(), 2u);
        EXPECT_EQ(got[i][0], kinds[i][0]) << i;
        EXPECT_EQ(got[i][1], kinds[i][1]) << i;
    }

    // sphere: x, y, z, radius
    EXPECT_EQ(got[1], concat({bytes({1, 3}), text("0.00000.00000.50000.1000"), bytes({255, 0, 0}, "draw.s", {0})}));
    // text above a player, raised by 0.3 m
    EXPECT_EQ(got[2], concat({bytes({2, 0}), text("1.0000-1.0000.3000"), bytes({255, 255, 255}, "7", {0}),
                              bytes({}, "draw.a", {0})}));
    // polygon: count, colour with opacity, vertices
    EXPECT_EQ(got[4], concat({bytes({1, 4, 3, 0, 255, 0, 127}),
                              text("0.00000.00000.00001.00000.00000.00000.00001.00000.0000"),
                              bytes({}, "draw.p", {0})}));
    // point: x, y, z, size
    EXPECT_EQ(got[5], concat({bytes({1, 2}), text("1.00002.00003.000010.000"),
                              bytes({255, 0, 0}, "draw.unnamed", {0})}));
}

TEST_F(DrawInRobovizTest, PolygonIsCappedAtTenVertexes)
{
    DrawInRoboviz::polygonMsg poly;
    for (int i = 0; i < 12; ++i)
        poly.vertexes.push_back(salt::Vector3f(static_cast<float>(i), 0, 0));
    // Twelve vertices are given and twelve are declared, but only ten go out, and the overflow is
    // reported on stderr with the count 12.
    poly.vertsNum = 12;
    poly.name = "big";
    draw->drawPolygonMessage.push_back(poly);

    testing::internal::CaptureStderr();
    const std::vector<Bytes> got = flush();
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_EQ(got.size(), 2u);
    const std::string name = "draw.big";
    // Size 8 + 18×10 + name: 7 bytes of type, count and colour, ten vertices of three 6-character
    // fields each, and the name followed by one zero.
    ASSERT_EQ(got[0].size(), 8u + 18u * 10u + name.size());
    EXPECT_EQ(got[0][2], 10);
    // the tenth vertex is the last one sent
    EXPECT_EQ(std::string(got[0].begin() + 7 + 18 * 9, got[0].begin() + 7 + 18 * 9 + 6), "9.0000");
    EXPECT_EQ(std::string(got[0].end() - static_cast<long>(name.size()) - 1, got[0].end() - 1), name);
    EXPECT_NE(err.find("DrawInRoboviz :: "), std::string::npos) << err;
    EXPECT_NE(err.find("12"), std::string::npos) << err;
}

TEST_F(DrawInRobovizTest, DrawingOutsideAFlushSendsNothing)
{
    testing::internal::CaptureStderr();
    // drawCircle() outside execute() is rejected with a message on stderr, and it neither sends
    // nor queues a datagram.
    draw->drawCircle(0, 0, 1, 1, 1, 0, 0, "x");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("DrawInRoboviz :: "), std::string::npos);

    // the next datagram the receiver sees is the flush's own
    const std::vector<Bytes> got = flush();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], bytes({0, 0}, "draw", {0}));
}
