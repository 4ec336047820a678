// The fake back-office service as a program, serving the demo tenant for scripts/run.sh.
#include "DemoTenant.h"
#include "FakeBackOffice.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
// The handler may run between two instructions of the main loop, so it does no more than set a
// flag of the type the standard allows there.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv)
{
    int port = 8765;
    // Stopping one short keeps argv[i + 1] in range: a final "--port" without a value leaves 8765,
    // and of two ports the later wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::atoi(argv[i + 1]);
    }
    FakeBackOffice server;
    DemoTenant::install(server);
    if (server.start(port) <= 0) {
        std::fprintf(stderr, "fake back-office: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("fake back-office serving %s\n", server.baseUrl().c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a script waiting for
    // this line would not see it while the server runs.
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
