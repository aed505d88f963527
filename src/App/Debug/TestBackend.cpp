/*
 * Posts the data once for each request, made by setting the flag or by pressing the key at
 * MoreDetails; the answer is only logged.
 */
#include "App/Debug/TestBackend.h"

#include "App/Debug/Debuger.h"
#include "Core/Log.h"
#include "Platform/Services/Http.h"

void TestBackend::OnFrame() {
    send |= Debuger::debugMode == Debuger::MoreDetails && Input::WasPressed(SEND_KEY);
    // The flag is cleared even when there is no link, so the request does not wait for one.
    if (!std::exchange(send, false) || link.empty())
        return;
    Http::Send({.method = "POST",
                .url = link,
                .headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                            {"User-Agent", "curl/7.58.0"}},
                .body = data},
               [](const Http::Response& response) {
                   if (response.IsSuccess())
                       Log::Info("Response: {}", response.body);
                   else
                       Log::Error("Error: {}", response.error);
               });
}
