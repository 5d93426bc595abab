#pragma once

// A tiny HTTP server on 127.0.0.1 for tests that must not reach the network.
// It answers each connection with what the handler returns for the request,
// one connection at a time, and records the requests it saw.

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace TQ::Test
{
class LoopbackHttpServer
{
public:
    struct Request
    {
        juce::String method;
        juce::String target; // the path with its query
        juce::StringPairArray headers{true};
    };

    struct Reply
    {
        enum class Kind
        {
            normal,    // status line, headers, the body, then close
            junk,      // bytes that are no HTTP at all, then close
            cutShort,  // announces a longer body than it sends, then closes
            hang,      // reads the request and never answers (until stop)
        };
        Kind kind = Kind::normal;
        int status = 200;
        juce::String body;
        juce::String contentType = "application/json";
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    int getPort() const { return port; }
    // "http://127.0.0.1:<port>"
    juce::String getAddress() const;

    std::vector<Request> getRequests() const;
    int getNumRequests() const;

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

private:
    class Worker;
    std::unique_ptr<Worker> worker;
    int port = 0;
};
} // namespace TQ::Test
