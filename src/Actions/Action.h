// Base of every body motion: the per-cycle execute, the key-frame store and player, and the
// joint-command writers.
#ifndef QORV_ACTIONS_ACTION_H
#define QORV_ACTIONS_ACTION_H

#include <istream>
#include <string>
#include <vector>

#include "WorldModel/Types.h"

class WorldModel;

typedef std::vector<std::vector<double>> TActMatrix;

class Action
{
public:
    Action();
    // Virtual so that the switch can release the actions it owns.
    virtual ~Action();

    // One cycle of the motion; "" when the motion (for a walk, the step) has finished.
    virtual std::string execute(std::string params) = 0;

    // Loads one of the named key-frame tables into actMatrix. False, with a report, for an
    // unknown name or refused text.
    bool dataFill(const std::string& actDataName);
    // Loads key-frame text from a file into actMatrix (the matrix argument is not used).
    bool dataFill(TActMatrix& matrix, const std::string& fileName);
    // Reads key-frame text into actMatrix. Text with a joint number outside 1 to 22, a header
    // that does not match the values that follow, or a value that is not a finite number is
    // refused: actMatrix stays as it was and false is returned.
    bool getDataFromStream(std::istream& stream);

    // One cycle of key-frame playback of the matrix given; advances time.
    std::string act(const TActMatrix& matrix);

    std::string moveJoint(JointID jid, double vel);
    std::string moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid);
    // moveJointTo's effector appended to out.
    void appendJointTo(std::string& out, JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid);
    std::string fix();
    std::string resetJointShoot(int nextcycle);

    // Seconds elapsed in the current run of the key-frame motion.
    double getTime() const { return time; }
    // Drops the current run: the next act() starts at the table's first key-frame.
    void rewind() { time = 0; }
    const TActMatrix& getActMatrix() const { return actMatrix; }

protected:
    WorldModel* WM;
    TActMatrix actMatrix;
    double time;
};

#endif
