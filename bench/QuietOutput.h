// Sends standard output and error to nowhere while alive, so traces do not weigh on a benchmark.
#ifndef QORV_BENCH_QUIETOUTPUT_H
#define QORV_BENCH_QUIETOUTPUT_H

#include <iostream>
#include <streambuf>

class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class QuietOutput
{
public:
    QuietOutput() : mOut(std::cout.rdbuf(&mNull)), mErr(std::cerr.rdbuf(&mNull)) {}
    ~QuietOutput()
    {
        std::cout.rdbuf(mOut);
        std::cerr.rdbuf(mErr);
    }

private:
    NullBuffer mNull;
    std::streambuf* mOut;
    std::streambuf* mErr;
};

#endif
