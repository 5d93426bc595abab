/*
 * Runs one blocking HTTP exchange on a JUCE web stream and sorts the result in two: a complete 2xx
 * response marked "OK", or one that carries couldNotConnect as message and error. While the stream
 * works, a listener on the current pool job or thread cancels it when an exit is requested. The
 * callback form runs that exchange on the pool and posts the response back through callAsync; the
 * JSON form wraps the callback form.
 */
#include "foundation/http/HTTP.h"

#include "foundation/json/JsonText.h"
#include "foundation/threads/Threads.h"

#include <cstring>

namespace TQ::HTTP
{
namespace
{
// Cancels the stream when the pool job or thread it runs on is told to exit.
// JUCE calls exitSignalSent with the listener list locked, and removing the
// listener takes the same lock, so no call can reach a destroyed stream.
class CancelOnExit : private juce::Thread::Listener
{
public:
    explicit CancelOnExit(juce::WebInputStream& s) : stream(s)
    {
        // The job is looked for first because a pool worker is itself a juce::Thread: the other
        // order would watch the worker and miss an exit asked of the job alone.
        if ((job = juce::ThreadPoolJob::getCurrentThreadPoolJob()) != nullptr)
        {
            // Registered before the flag is read, since a signal landing between the two steps
            // would otherwise be missed.
            job->addListener(this);
            if (job->shouldExit())
                stream.cancel();
        }
        else if ((thread = juce::Thread::getCurrentThread()) != nullptr)
        {
            thread->addListener(this);
            if (thread->threadShouldExit())
                stream.cancel();
        }
    }

    ~CancelOnExit() override
    {
        if (job != nullptr)
            job->removeListener(this);
        else if (thread != nullptr)
            thread->removeListener(this);
    }

    // False when neither a job nor a juce::Thread was found; nothing cancels the stream then.
    bool exitRequested() const
    {
        return (job != nullptr && job->shouldExit()) || (thread != nullptr && thread->threadShouldExit());
    }

private:
    void exitSignalSent() override { stream.cancel(); }

    juce::WebInputStream& stream;
    juce::ThreadPoolJob* job = nullptr;
    juce::Thread* thread = nullptr;
};

// Touches only the two texts, so a 404 keeps its status, headers and whatever body was read.
void failed(URLResponse& response)
{
    response.message = couldNotConnect;
    response.error = couldNotConnect;
}
} // namespace

juce::String makeHeaderText(const RequestURL& request)
{
    juce::String text;
    for (const auto& [name, value] : request.headers)
        text << name << ": " << value << "\n";
    return text;
}

URLResponse request(const RequestURL& r)
{
    URLResponse response;

    juce::WebInputStream stream(r.url, r.parameterHandling == (int) juce::URL::ParameterHandling::inPostData);
    const auto headerText = makeHeaderText(r);
    if (headerText.isNotEmpty())
        stream.withExtraHeaders(headerText);
    if (r.timeoutMs != 0)
        stream.withConnectionTimeout(r.timeoutMs);
    if (r.method.isNotEmpty())
        stream.withCustomRequestCommand(r.method);
    stream.withNumRedirectsToFollow(5);

    // Declared after the stream, so it is destroyed first and unregisters while the stream still
    // exists.
    const CancelOnExit cancelOnExit(stream);
    const bool connected = ! cancelOnExit.exitRequested() && stream.connect(nullptr);
    response.status = juce::jmax(0, stream.getStatusCode());
    response.headers = stream.getResponseHeaders();
    response.headers.setIgnoresCase(true);
    if (! connected || stream.isError())
    {
        failed(response);
        return response;
    }

    stream.readIntoMemoryBlock(response.body);

    // The transfer must have ended without an error (curl reports a body cut
    // short against its length, a broken connection, a cancel), and the
    // server must have said yes.
    const auto expected = stream.getTotalLength();
    // A negative total means the length is unknown, and the error state alone decides. With a
    // known length of 1000, a body of 600 bytes counts as incomplete.
    const bool complete = ! stream.isError() && (expected < 0 || (juce::int64) response.body.getSize() == expected);
    if (! complete || response.status < 200 || response.status > 299)
    {
        failed(response);
        return response;
    }
    response.message = "OK";
    return response;
}

void asyncRequest(const RequestURL& r, std::function<void(const URLResponse&)> callback)
{
    jassert(callback != nullptr);
    // The capture copies the request, so the caller's may be gone when the job runs; an object of
    // a derived class is cut down to its RequestURL part.
    Threads::runOnPool([r, callback = std::move(callback)] {
        const auto response = request(r);
        Threads::callAsync([response, callback] { callback(response); });
    });
}

void asyncRequest(const RequestURL& r, std::function<void(const nlohmann::json&)> callback)
{
    jassert(callback != nullptr);
    // The spelled-out std::function type selects the URLResponse overload above.
    asyncRequest(r, std::function<void(const URLResponse&)>([callback = std::move(callback)](const URLResponse& response) {
                     if (response.message != "OK")
                         return;
                     // An empty body may have null data; it becomes "" with size 0, which parses
                     // to null, and the callback still runs.
                     const auto* text = static_cast<const char*>(response.body.getData());
                     callback(Json::parse(text == nullptr ? "" : text, response.body.getSize()));
                 }));
}
} // namespace TQ::HTTP
