// A full disk for the tests: while it lives no file of the process grows
// beyond the given size (the kernel's file-size limit), and the signal such
// a write raises is ignored, so the write fails as it would on a full disk.
// The limit holds for every thread of the process: keep its life short.
#pragma once

#include <csignal>
#include <sys/resource.h>

class ZelkFileSizeLimit
{
public:
    explicit ZelkFileSizeLimit(rlim_t bytes)
    {
        myHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &myLimit);
        rlimit limit = myLimit;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ZelkFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &myLimit);
        std::signal(SIGXFSZ, myHandler);
    }
    ZelkFileSizeLimit(const ZelkFileSizeLimit&) = delete;
    ZelkFileSizeLimit& operator=(const ZelkFileSizeLimit&) = delete;

private:
    rlimit myLimit {};
    void (*myHandler)(int) = SIG_DFL;
};
