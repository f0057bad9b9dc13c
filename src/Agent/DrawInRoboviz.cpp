/*
 * Sends drawings as UDP datagrams to a drawing server on localhost port 32769. Callers fill the
 * message vectors, then execute opens a datagram socket and sends one shape datagram per queued
 * item under a "draw." set name. It ends with a buffer swap of the "draw" set and closes the
 * socket. Each new* builder allocates a datagram of exact size made of single bytes, six-character
 * decimal floats, colour bytes and zero-terminated strings, and send takes ownership of it.
 */
#include "Agent/DrawInRoboviz.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace
{
const char* const kHost = "localhost";
const char* const kDefaultPort = "32769";

using Buffer = std::unique_ptr<unsigned char[]>;
} // namespace

DrawInRoboviz* DrawInRoboviz::handleT = nullptr;

DrawInRoboviz* DrawInRoboviz::instance()
{
    if (handleT == nullptr)
        handleT = new DrawInRoboviz();
    return handleT;
}

void DrawInRoboviz::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

// Starts with no socket, so send reports and drops any drawing made before execute.
DrawInRoboviz::DrawInRoboviz() : sockfd(-1), p(nullptr), angle(0.0), mPort(kDefaultPort) {}

float DrawInRoboviz::maxf(float a, float b)
{
    return a > b ? a : b;
}

// ---------------------------------------------------------------- flush

int DrawInRoboviz::execute()
{
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;

    struct addrinfo* servinfo = nullptr;
    const int rv = getaddrinfo(kHost, mPort.c_str(), &hints, &servinfo);
    if (rv != 0)
    {
        std::fprintf(stderr, "getaddrinfo: %s\n", gai_strerror(rv));
        return 1;
    }

    // Takes the first resolved address for which a socket can be made. No connect is made: each
    // datagram names this address through p in sendto until execute ends.
    for (p = servinfo; p != nullptr; p = p->ai_next)
    {
        sockfd = socket(p->ai_family, p->ai_socktype, p->ai_protocol);
        if (sockfd == -1)
        {
            std::perror("socket");
            continue;
        }
        break;
    }

    if (p == nullptr)
    {
        std::fprintf(stderr, "failed to bind socket\n");
        freeaddrinfo(servinfo);
        sockfd = -1;
        return 2;
    }

    // The queued vectors are only read here, never cleared, so the next execute sends the same
    // items again unless the caller empties them.
    for (const circleMsg& c : drawCircleMessage)
        drawCircle(c.center.x(), c.center.y(), c.radius, c.thickness, c.r, c.g, c.b, "draw." + c.name);

    for (const circleMsg& s : drawSphereMessage)
        drawSphere(s.center.x(), s.center.y(), s.center.z(), s.radius, s.r, s.g, s.b, "draw." + s.name);

    for (const agentMsg& a : drawAgentMessage)
        drawAgentAnnotation(a.text, a.position, a.r, a.g, a.b, "draw." + a.name);

    for (const lineMsg& l : drawLineMessage)
        drawLine(l.startPoint.x(), l.startPoint.y(), l.startPoint.z(), l.endPoint.x(), l.endPoint.y(),
                 l.endPoint.z(), l.thickness, l.r, l.g, l.b, "draw." + l.name);

    // Polygons are copied into a fixed array of MaxPolygonVertexes points. Extra vertexes are
    // reported and dropped, and an empty polygon goes out with a count of 0.
    for (const polygonMsg& poly : drawPolygonMessage)
    {
        float verts[3 * MaxPolygonVertexes] = {};
        int count = static_cast<int>(poly.vertexes.size());
        if (count > MaxPolygonVertexes)
        {
            std::cerr << "DrawInRoboviz :: polygon draw." << poly.name << " has " << count
                      << " vertexes, only the first " << MaxPolygonVertexes << " are drawn" << std::endl;
            count = MaxPolygonVertexes;
        }
        for (int i = 0; i < count; ++i)
        {
            verts[3 * i] = poly.vertexes[i].x();
            verts[3 * i + 1] = poly.vertexes[i].y();
            verts[3 * i + 2] = poly.vertexes[i].z();
        }
        drawPolygon(verts, count, poly.r, poly.g, poly.b, poly.a, "draw." + poly.name);
    }

    for (const pointMsg& pt : drawPointMessage)
        drawPoint(pt.point.x(), pt.point.y(), pt.point.z(), pt.size, pt.r, pt.g, pt.b, "draw." + pt.name);

    // The swap of the "draw" set is the last datagram sent while the socket is open, after all its
    // shapes.
    swapBuffers("draw");

    // p and sockfd are reset after this, so drawing calls made between executes, such as the
    // render methods below, reach send with no socket.
    freeaddrinfo(servinfo);
    close(sockfd);
    p = nullptr;
    sockfd = -1;
    return 0;
}

// Owns buf from here on: the unique_ptr frees it on every path, including when nothing is sent.
// The sendto result is ignored, so a datagram that fails goes unreported.
void DrawInRoboviz::send(unsigned char* buf, int len)
{
    Buffer owned(buf);
    if (p == nullptr || sockfd < 0)
    {
        std::cerr << "DrawInRoboviz :: no open socket, drawing not sent" << std::endl;
        return;
    }
    (void)sendto(sockfd, owned.get(), static_cast<size_t>(len), 0, p->ai_addr, p->ai_addrlen);
}

// ---------------------------------------------------------------- drawing operations

void DrawInRoboviz::drawCircle(float x, float y, float radius, float thickness, float r, float g, float b,
                               const std::string& setName)
{
    const float center[2] = {x, y};
    const float color[3] = {r, g, b};
    int len = 0;
    unsigned char* buf = newCircle(center, radius, thickness, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawSphere(float x, float y, float z, float radius, float r, float g, float b,
                               const std::string& setName)
{
    const float pos[3] = {x, y, z};
    const float color[3] = {r, g, b};
    int len = 0;
    unsigned char* buf = newSphere(pos, radius, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawPoint(float x, float y, float z, float size, float r, float g, float b,
                              const std::string& setName)
{
    const float pos[3] = {x, y, z};
    const float color[3] = {r, g, b};
    int len = 0;
    unsigned char* buf = newPoint(pos, size, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawLine(float x1, float y1, float z1, float x2, float y2, float z2, float thickness,
                             float r, float g, float b, const std::string& setName)
{
    const float a[3] = {x1, y1, z1};
    const float e[3] = {x2, y2, z2};
    const float color[3] = {r, g, b};
    int len = 0;
    unsigned char* buf = newLine(a, e, thickness, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawPolygon(const float* v, int numVerts, float r, float g, float b, float a,
                                const std::string& setName)
{
    const float color[4] = {r, g, b, a};
    int len = 0;
    unsigned char* buf = newPolygon(v, numVerts, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawAnnotation(const std::string& text, float x, float y, float z, float r, float g,
                                   float b, const std::string& setName)
{
    const float pos[3] = {x, y, z};
    const float color[3] = {r, g, b};
    int len = 0;
    unsigned char* buf = newAnnotation(&text, pos, color, &setName, &len);
    send(buf, len);
}

void DrawInRoboviz::drawAgentAnnotation(const std::string& text, salt::Vector3f position, float r, float g,
                                        float b, const std::string& setName)
{
    // Agent annotations are placed 0.3 above the given position.
    const float raised = static_cast<float>(position.z() + 0.3);
    drawAnnotation(text, position.x(), position.y(), raised, r, g, b, setName);
}

// Carries only the set name; execute calls it with "draw" for the queued shapes.
void DrawInRoboviz::swapBuffers(const std::string& setName)
{
    int len = 0;
    unsigned char* buf = newBufferSwap(&setName, &len);
    send(buf, len);
}

// ---------------------------------------------------------------- demonstrations

void DrawInRoboviz::renderStaticShapes()
{
    drawLine(0, 0, 0, 3, 0, 0, 3, 1, 0, 0, "static.axes");
    drawLine(0, 0, 0, 0, 3, 0, 3, 0, 1, 0, "static.axes");
    drawLine(0, 0, 0, 0, 0, 3, 3, 0, 0, 1, "static.axes");

    // A grid of 19 lines at each whole x from -9 to 9 and 13 lines at each whole y from -6 to 6.
    for (int i = -9; i <= 9; ++i)
        drawLine(static_cast<float>(i), -6, 0, static_cast<float>(i), 6, 0, 1, 0.6f, 0.6f, 0.6f,
                 "static.lines.field");
    for (int j = -6; j <= 6; ++j)
        drawLine(-9, static_cast<float>(j), 0, 9, static_cast<float>(j), 0, 1, 0.6f, 0.6f, 0.6f,
                 "static.lines.field");

    drawCircle(-5, 0, 3, 2, 0, 0, 1, "static.circles");
    drawCircle(5, 0, 3, 2, 0, 0, 1, "static.circles");

    drawSphere(-5, 0, 2, 0.5f, 1, 0, 0.5f, "static.spheres");
    drawSphere(5, 0, 2, 0.5f, 1, 0, 0.5f, "static.spheres");

    // Four vertexes as x, y, z triples: (0,0,0), (1,0,0), (1,1,0), (0,3,0).
    const float poly[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 3, 0};
    drawPolygon(poly, 4, 1, 1, 1, 0.5f, "static.polygons");

    swapBuffers("static");
}

void DrawInRoboviz::renderAnimatedShapes()
{
    // Each call advances the phase by 0.05, so the wave and the spinner move once per call.
    angle += 0.05;

    // Draws 60 points from x = -9 to 8.7 in steps of 0.3 on the wave y = 3 sin(x/2 + angle). Green
    // is 0 where y ≤ 0 and grows to 1 at y = 3.
    for (int i = 0; i < 60; ++i)
    {
        const float x = -9.0f + 0.3f * static_cast<float>(i);
        const float y = 3.0f * static_cast<float>(std::sin(x * 0.5 + angle));
        const float green = maxf(0.0f, y / 3.0f);
        drawPoint(x, y, 0.3f, 6, 0, green, 1, "animated.points");
    }

    // The spinner tip circles at radius 2 while its height swings between 0.5 and 2.5 at twice the
    // rate. The annotation shows that height to one decimal.
    const float px = static_cast<float>(2.0 * std::cos(angle));
    const float py = static_cast<float>(2.0 * std::sin(angle));
    const float pz = static_cast<float>(1.5 + std::sin(2.0 * angle));
    drawLine(0, 0, 0, px, py, pz, 5, 1, 1, 0, "animated.spinner");
    drawLine(px, py, pz, px, py, 0, 5, 1, 1, 0, "animated.spinner");
    drawLine(0, 0, 0, px, py, 0, 5, 1, 1, 0, "animated.spinner");

    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(pz));
    drawAnnotation(text, px, py, pz, 0, 1, 0, "animated.annotation");

    swapBuffers("animated");
}

void DrawInRoboviz::runTest(const std::vector<salt::Vector3f>& points)
{
    int number = 0;
    // Points are taken in pairs, and each pair is drawn as a line in its own set: animated.0,
    // animated.1 and so on. An odd last point is left out.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    {
        drawLine(points[i].x(), points[i].y(), 0, points[i + 1].x(), points[i + 1].y(), 0, 2, 1, 1, 0,
                 "animated." + std::to_string(number));
        ++number;
    }
    swapBuffers("animated");
}

// ---------------------------------------------------------------- datagram builders

unsigned char* DrawInRoboviz::newBufferSwap(const std::string* name, int* bufSize)
{
    // The size is the 2 leading bytes plus the name and its terminating zero, so 3 + name length.
    const int nameLen = name ? static_cast<int>(name->size()) : 0;
    *bufSize = 3 + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 0);
    pos += writeCharToBuf(pos, 0);
    writeStringToBuf(pos, name);
    return buf;
}

unsigned char* DrawInRoboviz::newCircle(const float* center, float radius, float thickness,
                                        const float* color, const std::string* setName, int* bufSize)
{
    // Two leading bytes, 4 six-character floats and 3 colour bytes make 29; adding the name's zero
    // gives 30 + name length.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 30 + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, 0);
    pos += writeFloatToBuf(pos, center[0]);
    pos += writeFloatToBuf(pos, center[1]);
    pos += writeFloatToBuf(pos, radius);
    pos += writeFloatToBuf(pos, thickness);
    pos += writeColorToBuf(pos, color, 3);
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newLine(const float* a, const float* b, float thickness, const float* color,
                                      const std::string* setName, int* bufSize)
{
    // Two bytes, 7 floats of 6 characters, 3 colour bytes and the zero give 48 + name length.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 48 + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, 1);
    for (int i = 0; i < 3; ++i)
        pos += writeFloatToBuf(pos, a[i]);
    for (int i = 0; i < 3; ++i)
        pos += writeFloatToBuf(pos, b[i]);
    pos += writeFloatToBuf(pos, thickness);
    pos += writeColorToBuf(pos, color, 3);
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newPoint(const float* p, float size, const float* color,
                                       const std::string* setName, int* bufSize)
{
    // Three coordinates and the size make four six-character floats, so a point takes the same 30
    // + name length as a circle.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 30 + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, 2);
    for (int i = 0; i < 3; ++i)
        pos += writeFloatToBuf(pos, p[i]);
    pos += writeFloatToBuf(pos, size);
    pos += writeColorToBuf(pos, color, 3);
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newSphere(const float* p, float radius, const float* color,
                                        const std::string* setName, int* bufSize)
{
    // Same layout and size as a point, with the radius in place of the size.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 30 + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, 3);
    for (int i = 0; i < 3; ++i)
        pos += writeFloatToBuf(pos, p[i]);
    pos += writeFloatToBuf(pos, radius);
    pos += writeColorToBuf(pos, color, 3);
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newPolygon(const float* v, int numVerts, const float* color,
                                         const std::string* setName, int* bufSize)
{
    // the count travels in one byte
    if (numVerts < 0)
        numVerts = 0;
    if (numVerts > 255)
        numVerts = 255;
    // Three leading bytes, 4 colour bytes with alpha, 18 characters per vertex and the name's
    // zero. A square with a 12-character name takes 8 + 72 + 12 = 92 bytes.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 8 + 18 * numVerts + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, 4);
    pos += writeCharToBuf(pos, static_cast<unsigned char>(numVerts));
    pos += writeColorToBuf(pos, color, 4);
    for (int i = 0; i < numVerts; ++i)
    {
        pos += writeFloatToBuf(pos, v[3 * i]);
        pos += writeFloatToBuf(pos, v[3 * i + 1]);
        pos += writeFloatToBuf(pos, v[3 * i + 2]);
    }
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newAnnotation(const std::string* text, const float* p, const float* color,
                                            const std::string* setName, int* bufSize)
{
    const int textLen = text ? static_cast<int>(text->size()) : 0;
    // Two bytes, 3 floats, 3 colour bytes and two zero-terminated strings give 2 + 18 + 3 + 2 =
    // 25, plus both lengths.
    const int nameLen = setName ? static_cast<int>(setName->size()) : 0;
    *bufSize = 25 + textLen + nameLen;
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 2);
    pos += writeCharToBuf(pos, 0);
    for (int i = 0; i < 3; ++i)
        pos += writeFloatToBuf(pos, p[i]);
    pos += writeColorToBuf(pos, color, 3);
    pos += writeStringToBuf(pos, text);
    writeStringToBuf(pos, setName);
    return buf;
}

unsigned char* DrawInRoboviz::newAgentAnnotation(const std::string* text, bool leftTeam, int agentNum,
                                                 const float* color, int* bufSize)
{
    // Left-team agents get the id agentNum - 1 and others agentNum + 127, so number 1 becomes 0 or
    // 128. Without text only 3 bytes go out; with text the colour and text follow, for 7 + text
    // length.
    const unsigned char agentId = static_cast<unsigned char>(leftTeam ? agentNum - 1 : agentNum + 127);
    if (text == nullptr)
    {
        *bufSize = 3;
        unsigned char* buf = new unsigned char[*bufSize];
        buf[0] = 2;
        buf[1] = 2;
        buf[2] = agentId;
        return buf;
    }

    *bufSize = 7 + static_cast<int>(text->size());
    unsigned char* buf = new unsigned char[*bufSize];
    unsigned char* pos = buf;
    pos += writeCharToBuf(pos, 2);
    pos += writeCharToBuf(pos, 1);
    pos += writeCharToBuf(pos, agentId);
    pos += writeColorToBuf(pos, color, 3);
    writeStringToBuf(pos, text);
    return buf;
}

// ---------------------------------------------------------------- field writers

int DrawInRoboviz::writeCharToBuf(unsigned char* buf, unsigned char value)
{
    *buf = value;
    return 1;
}

// Sends the first six characters of the "%6f" text, which always has six decimals. So 1.5 gives
// "1.5000", -5 gives "-5.000" and 123456.7 gives "123456".
int DrawInRoboviz::writeFloatToBuf(unsigned char* buf, float value)
{
    // "%6f" of any float fits in 64 bytes; only the first 6 characters are sent
    char text[64];
    std::memset(text, ' ', sizeof text);
    std::snprintf(text, sizeof text, "%6f", static_cast<double>(value));
    std::memcpy(buf, text, 6);
    return 6;
}

int DrawInRoboviz::writeColorToBuf(unsigned char* buf, const float* color, int channels)
{
    for (int i = 0; i < channels; ++i)
    {
        // Each channel is scaled by 255 and truncated, and only its low byte is kept. So 1.0 gives
        // 255, 0.5 gives 127, 2.0 gives 510 and thus 254, and -1.0 gives -255 and thus 1.
        const double scaled = std::trunc(static_cast<double>(color[i]) * 255.0);
        // out-of-range values would make the integer conversion undefined
        const long long value =
            (std::isfinite(scaled) && std::fabs(scaled) < 9.0e18) ? static_cast<long long>(scaled) : 0;
        buf[i] = static_cast<unsigned char>(value & 0xFF);
    }
    return channels;
}

// Writes the text and a terminating zero and returns length + 1; a null text writes only the zero.
// A zero byte inside the text is copied as it stands.
int DrawInRoboviz::writeStringToBuf(unsigned char* buf, const std::string* text)
{
    if (text == nullptr)
    {
        *buf = 0;
        return 1;
    }
    std::memcpy(buf, text->data(), text->size());
    buf[text->size()] = 0;
    return static_cast<int>(text->size()) + 1;
}
