/*
 * Serves scripted HTTP replies from one background thread, which accepts a connection, reads the
 * request head, asks the handler, records the request and then replies. The request list is shared
 * with the calling threads under a lock.
 */
#include "LoopbackHttpServer.h"

#include <stdexcept>

namespace TQ::Test
{
class LoopbackHttpServer::Worker : public juce::Thread
{
public:
    explicit Worker(Handler h) : juce::Thread("Loopback HTTP"), handler(std::move(h)) {}

    ~Worker() override
    {
        // The exit signal comes first, so that the loop ends instead of polling a closed listener.
        signalThreadShouldExit();
        listener.close();
        stopThread(5000);
    }

    // Port 0 lets the system pick a free port, which boundPort() can tell only after this call.
    bool listen() { return listener.createListener(0, "127.0.0.1"); }
    int boundPort() const { return listener.getBoundPort(); }

    void run() override
    {
        // Keeps unanswered connections open until the thread ends; dropping one would close it,
        // and its client would see an end instead of a wait.
        std::vector<std::unique_ptr<juce::StreamingSocket>> hanging;
        while (! threadShouldExit())
        {
            if (listener.waitUntilReady(true, 20) != 1)
                continue;
            std::unique_ptr<juce::StreamingSocket> client(listener.waitForNextConnection());
            if (client == nullptr)
                continue;
            Request request;
            if (! readRequest(*client, request))
                continue;
            // Runs on this thread and outside the lock, so a slow handler delays later connections
            // but not getRequests().
            const auto reply = handler(request);
            {
                // Recorded before the reply goes out, so a client that has its answer finds its
                // request in the list.
                const std::lock_guard<std::mutex> guard(lock);
                requests.push_back(request);
            }
            if (reply.kind == Reply::Kind::hang)
                hanging.push_back(std::move(client));
            else
                answer(*client, reply);
        }
    }

    mutable std::mutex lock;
    std::vector<Request> requests;

private:
    bool readRequest(juce::StreamingSocket& client, Request& request)
    {
        juce::MemoryBlock received;
        char buffer[1024];
        // A silent client is given up after about 5 s (250 waits of 20 ms), without a record or a
        // reply.
        for (int attempts = 0; attempts < 250 && ! threadShouldExit(); ++attempts)
        {
            if (client.waitUntilReady(true, 20) != 1)
                continue;
            const int n = client.read(buffer, (int) sizeof buffer, false);
            if (n <= 0)
                return false;
            received.append(buffer, (size_t) n);
            const auto text = received.toString();
            // The head may arrive in pieces, so the search covers all bytes so far. A request body
            // is not parsed.
            const int end = text.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            auto lines = juce::StringArray::fromLines(text.substring(0, end));
            const auto first = juce::StringArray::fromTokens(lines[0], " ", "");
            request.method = first[0];
            request.target = first[1];
            // Splits at the first colon only: "X-Time: 10:30" gives "X-Time" and "10:30". A
            // repeated name keeps its last value.
            for (int i = 1; i < lines.size(); ++i)
                request.headers.set(lines[i].upToFirstOccurrenceOf(":", false, false).trim(),
                                    lines[i].fromFirstOccurrenceOf(":", false, false).trim());
            return true;
        }
        return false;
    }

    static void send(juce::StreamingSocket& client, const juce::String& text)
    {
        client.write(text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
    }

    static void answer(juce::StreamingSocket& client, const Reply& reply)
    {
        if (reply.kind == Reply::Kind::junk)
        {
            static const char junk[] = "\x01\x02 this is no HTTP \xff\xfe\r\n\r\n";
            client.write(junk, (int) sizeof junk - 1);
            return;
        }
        // Counted in bytes, not characters. With the body "ok", cutShort announces 102 and sends
        // 2.
        const auto length = (int) reply.body.getNumBytesAsUTF8() + (reply.kind == Reply::Kind::cutShort ? 100 : 0);
        send(client, "HTTP/1.1 " + juce::String(reply.status) + " Status\r\nContent-Type: " + reply.contentType
                         + "\r\nContent-Length: " + juce::String(length) + "\r\nConnection: close\r\n\r\n" + reply.body);
    }

    Handler handler;
    juce::StreamingSocket listener;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : worker(std::make_unique<Worker>(std::move(handler)))
{
    // Listening starts before the thread does, so the port is known and clients can connect once
    // the constructor returns.
    if (! worker->listen())
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port = worker->boundPort();
    worker->startThread();
}

// Defaulted here because unique_ptr needs the complete Worker to delete it.
LoopbackHttpServer::~LoopbackHttpServer() = default;

juce::String LoopbackHttpServer::getAddress() const
{
    return "http://127.0.0.1:" + juce::String(port);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> guard(worker->lock);
    return worker->requests;
}

int LoopbackHttpServer::getNumRequests() const
{
    return (int) getRequests().size();
}
} // namespace TQ::Test
