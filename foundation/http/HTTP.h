#pragma once

// A small HTTP client on JUCE's web streams (curl on Linux): a request record,
// a blocking request that returns the whole response, and asynchronous forms
// that run the request on the shared pool and hand the response, or its body
// parsed as JSON, to a callback on the message thread. The update check is its
// user.
//
// A response is "OK" only when the transfer completed and the server answered
// with a success status (2xx); anything else (no connection, a transfer cut
// short, an error status, a server that does not speak HTTP) is
// "Could not connect", with whatever status and headers were received.
//
// Threads: request blocks its thread for the exchange and is called on pool
// threads (or other juce::Threads). It never holds up shutdown for its
// time-out: when its pool job or thread is told to exit (the pool being
// deleted by the shutdown pass, a thread being stopped) the transfer is
// cancelled and the request returns "Could not connect" at once.
// asyncRequest may be called from any thread; its callback runs on the message
// thread, and is dropped when the message loop is gone by then.

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace TQ::HTTP
{
inline const juce::String couldNotConnect = "Could not connect";

class RequestURL
{
public:
    RequestURL(const juce::String& address) : url(address) {}
    virtual ~RequestURL() = default;

    juce::URL url;
    std::vector<std::pair<juce::String, juce::String>> headers;
    int timeoutMs = 60000;
    juce::String method = "GET";
    // 0: the URL's parameters go into the address; 1: into the body as form data.
    int parameterHandling = 0;
};

struct URLResponse
{
    juce::StringPairArray headers{true};
    int status = 0;
    juce::MemoryBlock body;
    juce::String message = "Error";
    juce::String error;
};

// The extra-header text: "name: value\n" for each header in order.
juce::String makeHeaderText(const RequestURL& request);

URLResponse request(const RequestURL& request);

// Copies the request and the callback, runs the request on the shared pool and
// calls back on the message thread with the response. The callback must not be
// empty.
void asyncRequest(const RequestURL& request, std::function<void(const URLResponse&)> callback);

// As above, but calls back only for an "OK" response, with its body (as UTF-8
// text up to the first zero byte) parsed as JSON; a body that is not JSON
// gives null.
void asyncRequest(const RequestURL& request, std::function<void(const nlohmann::json&)> callback);
} // namespace TQ::HTTP
