#pragma once

// What a layer plays, as the document names it: nothing, a file by its full
// path, a factory sample embedded in the program, a file relative to a named
// user directory, or audio stored inside the document itself. A source knows
// its name, whether it can sound, how it is saved inside the layer's JSON,
// and how to make the playable buffer the voices read.
//
// Threads: sources are made, saved and loaded on the message thread and are
// not changed once a layer holds them; voices on the audio thread keep shared
// references to them, and the garbage collector frees them on the message
// thread (see RefCounted.h).

#include "sampler/samples/RefCounted.h"
#include "sampler/samples/ResampledBuffer.h"

#include "foundation/files/RelativeFiles.h"
#include "foundation/resources/Binaries.h"
#include "foundation/serializing/Reflector.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace TQ::Audio::DrumSampler::Sample
{
class Base
{
public:
    virtual ~Base() = default;

    virtual juce::String getDisplayName() const { return getName(); }
    // What identifies the source (the catalogue finds entries by it).
    virtual juce::String getName() const = 0;
    // A new playable buffer, or null when there is nothing to play.
    virtual std::unique_ptr<Sampler::ResampledBuffer> createBuffer() = 0;
    virtual bool isValid() const { return true; }
    // The kind's own fields, inside its tag's object.
    virtual void reflect(Reflector& r) = 0;
};

// No sample: sounds nothing.
class None : public Base
{
public:
    static constexpr const char* tag = "None";

    juce::String getName() const override { return "None"; }
    std::unique_ptr<Sampler::ResampledBuffer> createBuffer() override;
    bool isValid() const override { return false; }
    void reflect(Reflector&) override {}
};

// A file by its absolute path ("file").
class FileSystem : public Base
{
public:
    static constexpr const char* tag = "File";

    FileSystem() = default;
    explicit FileSystem(const juce::File& f) : file(f) {}

    juce::String getName() const override { return file.getFullPathName(); }
    std::unique_ptr<Sampler::ResampledBuffer> createBuffer() override;
    void reflect(Reflector& r) override;

    juce::File file;
};

// An embedded resource by file name and category ("name", "category").
class Binary : public Base
{
public:
    static constexpr const char* tag = "Binary";

    Binary() = default;
    explicit Binary(Binaries::Resource r) : resource(std::move(r)) {}

    // The "NAME" field of the resource name, or its "SRC" when that is empty.
    juce::String getDisplayName() const override;
    juce::String getName() const override { return resource.name; }
    // Null when the resource is not registered.
    std::unique_ptr<Sampler::ResampledBuffer> createBuffer() override;
    void reflect(Reflector& r) override;

    Binaries::Resource resource;
};

// A file below a named directory (child "File" with "category", "path"). It
// never leaves that directory and only a regular file is opened.
class RelativeFile : public Base
{
public:
    static constexpr const char* tag = "Relative";

    RelativeFile() = default;
    explicit RelativeFile(RelativeFiles::Object o) : object(std::move(o)) {}

    // The resolved file's full path; empty when it does not resolve.
    juce::String getName() const override;
    // An empty internal buffer when the path does not resolve to a file.
    std::unique_ptr<Sampler::ResampledBuffer> createBuffer() override;
    void reflect(Reflector& r) override;

    RelativeFiles::Object object;
};

// Audio kept in the document: base64 of a 24-bit WAV image in "data" (whose
// header says 48000 Hz, whatever the real rate), the real rate in
// "sampleRate" and a label in "name". An image that does not decode, or
// whose size is beyond Sampler::Limits or the bytes it comes in, loads no
// audio. Once built it does not change: undo snapshots share it.
class FileBuffer : public Base
{
public:
    static constexpr const char* tag = "FileBuffer";

    juce::String getName() const override { return {}; }
    std::unique_ptr<Sampler::ResampledBuffer> createBuffer() override;
    void reflect(Reflector& r) override;

    // The WAV image the document stores, and reading one back (false, with
    // the audio unchanged, when it is not a usable image).
    static juce::MemoryBlock encodeWav(const juce::AudioBuffer<float>& audio);
    static bool decodeWav(const void* data, size_t size, juce::AudioBuffer<float>& audio);

    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    juce::String name; // the label the custom-sample view shows

private:
    // The image the audio was loaded from, saved again as it came: encoding
    // the decoded floats anew would move 24-bit values by one step on every
    // load and save. Empty for audio that was not loaded from a document.
    juce::MemoryBlock loadedImage;
};

// A layer's source; never left empty once the layer is built.
class Holder
{
public:
    // A new None in place of the held source.
    void reset();
    void set(RefCounted<Base> source);

    const RefCounted<Base>& get() const noexcept { return source; }
    Base* operator->() const noexcept { return source.get(); }
    Base& operator*() const noexcept { return *source; }
    explicit operator bool() const noexcept { return source != nullptr; }

private:
    RefCounted<Base> source;
};
} // namespace TQ::Audio::DrumSampler::Sample
