/*
 * Turns the command line into options and runs one server until it is told to stop. The defaults
 * set in main stand unless an option overwrites them, and Serve then blocks in Run until a signal
 * sets the shared flag. An exception on the way becomes the exit code that Fail returns.
 */
#include "Core/CommandLine.h"
#include "Core/Installation.h"
#include "Core/Log.h"
#include "Server/GameServer.h"

#include <csignal>

namespace {

std::atomic<bool> stopRequested;

void Serve(const GameServer::Options& options) {
    // The handlers go in before the server is built, so a signal that comes during start-up is
    // remembered in the flag.
    for (const int signal : {SIGTERM, SIGINT})
        std::signal(signal, [](int) { stopRequested = true; });

    GameServer server(options);
    // On standard output, where whoever asked for port 0 reads the answer.
    fmt::print("Listening on {}\n", Address{options.listen.host, server.Port()}.ToString());
    // Output to a pipe is held in a buffer, and the reader would wait for the port as long as Run
    // lasts.
    std::fflush(stdout);
    server.Run(stopRequested);
    Log::Info("Stopping");
}

} // namespace

int main(int argc, char** argv) {
    std::string host = Address().host;
    int port = Address::DEFAULT_PORT;
    std::string dataFolder = UserFolder("XDG_DATA_HOME", ".local/share") / "server";
    std::string certificate, key;
    CommandLine commandLine("gauntlet-server", "Gauntlet's server.");
    commandLine.Option("--listen", "ADDR", host, "Where to listen; loopback unless told otherwise");
    commandLine.Option("--port", port, 0, UINT16_MAX, "The port; 0 for any free one");
    commandLine.Option("--data-dir", "DIR", dataFolder, "Where the server keeps its files");
    commandLine.Option("--certificate", "FILE", certificate,
                       "Speak HTTP over TLS, with this PEM chain");
    commandLine.Option("--key", "FILE", key, "The certificate's private key");
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;
    try {
        Serve({{host, uint16_t(port)}, dataFolder, certificate, key});
    } catch (const std::exception& error) {
        return commandLine.Fail(error.what());
    }
}
