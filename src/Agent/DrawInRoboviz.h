// Client of the RoboViz drawing protocol: drawing queues filled by skills,
// tactics and roles, and a flush that sends them as UDP datagrams.
#ifndef QORV_AGENT_DRAWINROBOVIZ_H
#define QORV_AGENT_DRAWINROBOVIZ_H

#include <string>
#include <vector>

#include <salt/vector.h>

struct addrinfo;

class DrawInRoboviz
{
public:
    struct circleMsg
    {
        salt::Vector3f center;
        float radius = 0.0f;
        float thickness = 2.0f;
        float r = 1.0f, g = 0.0f, b = 0.0f;
        std::string name = "unnamed";
    };

    struct lineMsg
    {
        salt::Vector3f startPoint;
        salt::Vector3f endPoint;
        float thickness = 2.0f;
        float r = 1.0f, g = 0.0f, b = 0.0f;
        std::string name = "unnamed";
    };

    struct pointMsg
    {
        salt::Vector3f point;
        float size = 10.0f;
        float r = 1.0f, g = 0.0f, b = 0.0f;
        std::string name = "unnamed";
    };

    struct agentMsg
    {
        std::string text;
        salt::Vector3f position;
        float r = 1.0f, g = 0.0f, b = 0.0f;
        std::string name = "unnamed";
    };

    struct polygonMsg
    {
        std::vector<salt::Vector3f> vertexes; // at most 10 are drawn
        int vertsNum = 0;
        float r = 1.0f, g = 0.0f, b = 0.0f, a = 1.0f;
        std::string name = "unnamed";
    };

    static const int MaxPolygonVertexes = 10;

    static DrawInRoboviz* instance();
    static void deleteT();

    // Sends every queued record and one buffer swap; 0 on success,
    // 1 when the endpoint could not be resolved, 2 when no socket opened.
    int execute();

    // Target port of the flush ("32769", the monitor's drawing port).
    void setPort(const std::string& port) { mPort = port; }
    const std::string& getPort() const { return mPort; }

    // Drawing operations: one datagram each over the socket of the running flush.
    void drawCircle(float x, float y, float radius, float thickness, float r, float g, float b,
                    const std::string& setName);
    void drawSphere(float x, float y, float z, float radius, float r, float g, float b,
                    const std::string& setName);
    void drawPoint(float x, float y, float z, float size, float r, float g, float b,
                   const std::string& setName);
    void drawLine(float x1, float y1, float z1, float x2, float y2, float z2, float thickness, float r,
                  float g, float b, const std::string& setName);
    void drawPolygon(const float* v, int numVerts, float r, float g, float b, float a,
                     const std::string& setName);
    void drawAnnotation(const std::string& text, float x, float y, float z, float r, float g, float b,
                        const std::string& setName);
    void drawAgentAnnotation(const std::string& text, salt::Vector3f position, float r, float g, float b,
                             const std::string& setName);
    void swapBuffers(const std::string& setName);

    // Demonstration renderers.
    void renderStaticShapes();
    void renderAnimatedShapes();
    void runTest(const std::vector<salt::Vector3f>& points);

    // Datagram builders: a new[] buffer (caller frees with delete[]) and its length.
    // A null name or text is written as the zero byte alone.
    static unsigned char* newBufferSwap(const std::string* name, int* bufSize);
    static unsigned char* newCircle(const float* center, float radius, float thickness, const float* color,
                                    const std::string* setName, int* bufSize);
    static unsigned char* newLine(const float* a, const float* b, float thickness, const float* color,
                                  const std::string* setName, int* bufSize);
    static unsigned char* newPoint(const float* p, float size, const float* color, const std::string* setName,
                                   int* bufSize);
    static unsigned char* newSphere(const float* p, float radius, const float* color,
                                    const std::string* setName, int* bufSize);
    static unsigned char* newPolygon(const float* v, int numVerts, const float* color,
                                     const std::string* setName, int* bufSize);
    static unsigned char* newAnnotation(const std::string* text, const float* p, const float* color,
                                        const std::string* setName, int* bufSize);
    static unsigned char* newAgentAnnotation(const std::string* text, bool leftTeam, int agentNum,
                                             const float* color, int* bufSize);

    // Field writers; each returns the number of bytes written.
    static int writeCharToBuf(unsigned char* buf, unsigned char value);
    static int writeFloatToBuf(unsigned char* buf, float value);
    static int writeColorToBuf(unsigned char* buf, const float* color, int channels);
    static int writeStringToBuf(unsigned char* buf, const std::string* text);

    static float maxf(float a, float b);

    std::vector<circleMsg> drawCircleMessage;
    std::vector<circleMsg> drawSphereMessage;
    std::vector<agentMsg> drawAgentMessage;
    std::vector<lineMsg> drawLineMessage;
    std::vector<polygonMsg> drawPolygonMessage;
    std::vector<pointMsg> drawPointMessage;

private:
    DrawInRoboviz();
    DrawInRoboviz(const DrawInRoboviz&) = delete;
    DrawInRoboviz& operator=(const DrawInRoboviz&) = delete;

    void send(unsigned char* buf, int len);

    static DrawInRoboviz* handleT;

    int sockfd;
    struct addrinfo* p;
    double angle;
    std::string mPort;
};

#endif // QORV_AGENT_DRAWINROBOVIZ_H
