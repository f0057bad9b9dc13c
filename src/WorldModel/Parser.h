// Reads one server perception message into the world model.
#ifndef QORV_WORLDMODEL_PARSER_H
#define QORV_WORLDMODEL_PARSER_H

#include <memory>
#include <string>

#include <oxygen/predicate.h>
#include <salt/vector.h>
#include <sexpparser/sexpparser.h>

#include "WorldModel/Types.h"

class WorldModel;

class Parser
{
public:
    Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Applies every perceptor of the message; prints "doParse_end" at the end of every call.
    void doParse(const std::string& message);

    void parseTime(const oxygen::Predicate& pred);
    void parseGameState(const oxygen::Predicate& pred);
    void parseGYR(const oxygen::Predicate& pred);
    void parseACC(const oxygen::Predicate& pred);
    void parseHingeJointInfo(const oxygen::Predicate& pred);
    void parseFRP(const oxygen::Predicate& pred);
    void parseTCH(const oxygen::Predicate& pred);
    void parseObjectVision(const oxygen::Predicate& pred);
    void parseHearInfo(const oxygen::Predicate& pred);
    // iter is on the name "P" of one player entry of the See predicate.
    void parsePlayerInfo(const oxygen::Predicate& pred, oxygen::Predicate::Iterator iter);

    void ACCEvent(const salt::Vector3f& acc);
    void GYREvent(const salt::Vector3f& gyro);
    void FRPEvent(const std::string& name, const FRPSense& frp);
    void TCHEvent(const std::string& name, int value);
    void flagVisionEvent(const std::string& label, const VisionSense& vs);
    void ballVisionEvent(const VisionSense& vs);
    void goalVisionEvent(const std::string& label, const VisionSense& vs);

private:
    WorldModel* WM;
    std::unique_ptr<SexpParser> mParser;
};

#endif
