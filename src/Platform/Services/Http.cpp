#include "Platform/Services/Http.h"

#include "Core/MainThread.h"
#include "Platform/Settings.h"

// As the shared library was built: they change the layout of its classes.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <fmt/format.h>
#include <httplib.h>

#include <future>

namespace Http {
namespace {

constexpr size_t PROGRESS_STEP = 16 << 10;

int pending = 0;

struct Exchange {
    Request request;
    std::string authorityFile;
    std::atomic<bool> abandoned = false;
    std::promise<Response> answer;
};

Response Perform(Exchange& exchange) {
    const Request& request = exchange.request;
    const size_t pathStart = request.url.find('/', request.url.find("://") + 3);
    httplib::Client client(request.url.substr(0, pathStart));
    if (!client.is_valid())
        return {.error = "The address is not valid"};
    const std::chrono::milliseconds timeout(int64_t(request.timeoutSeconds * 1000));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_decompress(false);
    client.enable_server_certificate_verification(true);
    if (!exchange.authorityFile.empty())
        client.set_ca_cert_path(exchange.authorityFile);

    Response response;
    httplib::Request outgoing;
    outgoing.method = request.method;
    outgoing.path = pathStart == std::string::npos ? "/" : request.url.substr(pathStart);
    outgoing.headers.insert(request.headers.begin(), request.headers.end());
    outgoing.body = request.body;
    outgoing.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        const size_t before = response.body.size();
        if (exchange.abandoned || before + size > request.maxResponseSize)
            return false;
        response.body.append(data, size);
        if (request.onProgress && (before + size) / PROGRESS_STEP != before / PROGRESS_STEP)
            MainThread::Post(
                [report = request.onProgress, total = before + size] { report(total); });
        return true;
    };

    const httplib::Result result = client.send(outgoing);
    if (!result)
        return {.error = httplib::to_string(result.error())};
    response.status = result->status;
    if (!response.IsSuccess())
        response.error = fmt::format("HTTP {}", response.status);
    return response;
}

void Work(std::shared_ptr<Exchange> exchange) try {
    exchange->answer.set_value(Perform(*exchange));
} catch (const std::exception& error) {
    exchange->answer.set_value({.error = error.what()});
}

// The library times each read but not the whole, and cannot time a name lookup at all. So one
// thread does the work, and this one watches the clock.
Response WorkWithinTime(const std::shared_ptr<Exchange>& exchange) {
    std::future<Response> answer = exchange->answer.get_future();
    std::thread(Work, exchange).detach();
    const std::chrono::duration<double> limit(exchange->request.timeoutSeconds);
    if (answer.wait_for(limit) == std::future_status::ready)
        return answer.get();
    exchange->abandoned = true;
    return {.error = "Timed out"};
}

} // namespace

void Send(Request request, std::function<void(const Response&)> done) {
    // Writing to a connection that the other side has closed must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    // Nor may the library free its tables at exit under a request that is still out.
    OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);

    auto exchange = std::make_shared<Exchange>();
    exchange->request = std::move(request);
    exchange->authorityFile = Settings::Current().serverAuthority;
    ++pending;
    std::thread([exchange, done = std::move(done)]() mutable {
        MainThread::Post([done = std::move(done), response = WorkWithinTime(exchange)] {
            --pending;
            done(response);
        });
    }).detach();
}

bool IsBusy() {
    return pending > 0;
}

} // namespace Http
