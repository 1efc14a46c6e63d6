// A copy of the program as the folder lock's tests see it: it holds the lock on the folder it is
// given and waits to be killed, as a copy that crashes would.
#include "runtime/FolderLock.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    rt::FolderLock lock(QString::fromLocal8Bit(argv[1]));
    if (lock.tryLock() != rt::FolderLock::State::Held) {
        std::puts("not held");
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    ::sleep(60);
    return 0;
}
