#pragma once

// Every process a test starts ends with the test, however the test ends: a failed check, a crash,
// a sanitizer's abort, a kill when it runs out of time. A destructor that stops the process covers
// only the first; a bus or a service left running on a shared machine piles up run after run.

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

// Call before `process.start()`: the kernel kills the started program (SIGKILL) as soon as the
// thread that starts it ends, which for a test is its main thread, so the test program itself.
inline void endWithThisProcess(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        // In the child, between fork and exec; what is set here survives the exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)  // the test already ended before the line above took hold
            ::_exit(127);
    });
}

}  // namespace testsupport
