// The local backend as a process of its own.
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/EmbeddedBackend.h"
#include "engine/core/Log.h"
#include "server/Backend.h"
#include "server/BackendServer.h"

namespace {
void PrintHelp() {
    std::cout << "usage: drenn-backend --db FILE [options]\n"
                 "  --listen HOST   address to listen on (default 127.0.0.1)\n"
                 "  --port N        port (default 0: an ephemeral one; the address is printed)\n"
                 "  --db FILE       the SQLite store (created when missing)\n"
                 "  --seed DIR      title data, catalogs and the new player's record (default: the shipped ones)\n"
                 "  --control       also serve the control routes (loopback callers only), for tests\n"
                 "  --help          this text\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 0;
    std::filesystem::path db;
    std::filesystem::path seed = app::SeedFolder();
    bool control = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the value after the current option and moves i onto it, so the loop's own ++i then
        // steps past it. With "--port 8080" at i = 1 it returns argv[2] and leaves i at 2. An
        // option that comes last has no value, which ends the process with status 2, like the
        // other usage errors.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "drenn-backend: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--listen") {
            host = next();
        } else if (arg == "--port") {
            const std::string value = next();
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "80x" leaves end on the x and
            // is refused. An empty value would parse as 0 with end on the terminator, hence its
            // own test. A number too large for long is clamped to its limit and fails the range
            // check.
            if (value.empty() || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::cerr << "drenn-backend: --port must be 0 to 65535\n";
                return 2;
            }
            port = static_cast<int>(parsed);
        } else if (arg == "--db") {
            db = next();
        } else if (arg == "--seed") {
            seed = next();
        } else if (arg == "--control") {
            control = true;
        } else {
            std::cerr << "drenn-backend: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    if (db.empty()) {
        std::cerr << "drenn-backend: --db FILE is required\n";
        return 2;
    }

    // The signals are taken by this thread alone, with sigwait; the server's threads inherit the mask.
    sigset_t signals;
    // This has to come before the backend and the server are built, because a thread takes its
    // signal mask from its creator. A thread started earlier could receive SIGINT with its default
    // action, which ends the process without reaching Stop below.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::shared_ptr<server::Backend> backend;
    try {
        backend = std::make_shared<server::Backend>(db, seed);
    } catch (const std::exception& e) {
        std::cerr << "drenn-backend: " << e.what() << "\n";
        return 1;
    }
    server::BackendServer http(backend, control);
    // Only a negative result means failure.
    if (http.Start(host, port) < 0) {
        std::cerr << "drenn-backend: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    if (host != "127.0.0.1" && host != "localhost" && host != "::1") {
        std::cerr << "drenn-backend: warning: plain HTTP beyond loopback carries session tickets in the clear\n";
    }
    // With port 0 this line is how a caller learns the chosen port. endl flushes it, so a parent
    // process reading a pipe sees it at once.
    std::cout << "drenn-backend: listening on " << http.address() << std::endl;

    int received = 0;
    // Blocks until one of the two signals is pending. Stop then runs as ordinary code on this
    // thread, free of the limits on what a signal handler may call.
    sigwait(&signals, &received);
    http.Stop();
    std::cout << "drenn-backend: stopped" << std::endl;
    return 0;
}
