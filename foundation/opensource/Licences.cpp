#include "foundation/opensource/Licences.h"

#include "foundation/singletons/Singleton.h"

#include <memory>

namespace TQ::OpenSource
{
namespace
{
std::unique_ptr<LicenceList>& storage()
{
    static std::unique_ptr<LicenceList> list;
    return list;
}

// What the foundation itself links into every deliverable: JUCE with the
// VST3 SDK inside it, the JSON and LZ4 libraries, FFTW behind JUCE's FFT, and
// the codec, image, compression and HTTP libraries JUCE uses on Linux, and
// the editor's font.
void addOwnEntries(LicenceList& list)
{
    const auto github = [](const char* repo) { return std::string("https://github.com/") + repo; };
    const auto licence = [&](const char* repo, const char* branchAndFile)
    { return github(repo) + "/blob/" + branchAndFile; };

    list.push_back({"JUCE", github("juce-framework/JUCE"), licence("juce-framework/JUCE", "master/LICENSE.md")});
    list.push_back({"lz4", github("lz4/lz4"), licence("lz4/lz4", "dev/LICENSE")});
    list.push_back({"nlohmann JSON", github("nlohmann/json"), licence("nlohmann/json", "develop/LICENSE.MIT")});
    list.push_back({"FFTW", github("FFTW/fftw3"), licence("FFTW/fftw3", "master/COPYING")});
    list.push_back(
        {"VST3 SDK", github("steinbergmedia/vst3sdk"), licence("steinbergmedia/vst3sdk", "master/LICENSE.txt")});
    list.push_back({"libFLAC", github("xiph/flac"), licence("xiph/flac", "master/COPYING.Xiph")});
    list.push_back({"libogg", github("xiph/ogg"), licence("xiph/ogg", "master/COPYING")});
    list.push_back({"libvorbis", github("xiph/vorbis"), licence("xiph/vorbis", "master/COPYING")});
    list.push_back({"libpng", github("pnggroup/libpng"), licence("pnggroup/libpng", "libpng16/LICENSE")});
    list.push_back({"libjpeg-turbo", github("libjpeg-turbo/libjpeg-turbo"),
                    licence("libjpeg-turbo/libjpeg-turbo", "main/LICENSE.md")});
    list.push_back({"zlib", github("madler/zlib"), licence("madler/zlib", "master/LICENSE")});
    list.push_back({"curl", github("curl/curl"), licence("curl/curl", "master/COPYING")});
    // The typeface of every label of the editor, embedded with the GUI assets.
    list.push_back({"Montserrat", github("JulietaUla/Montserrat"), licence("JulietaUla/Montserrat", "master/OFL.txt")});
}
} // namespace

LicenceList& createLicenceList()
{
    storage() = std::make_unique<LicenceList>();
    return *storage();
}

LicenceList& getLicences()
{
    if (storage() == nullptr)
        addOwnEntries(createLicenceList());
    return *storage();
}

void addLicence(const std::string& name, const std::string& projectUrl, const std::string& licenceUrl)
{
    getLicences().push_back({name, projectUrl, licenceUrl});
}

ViewState* ViewState::getInstance()
{
    static Singleton::Holder<ViewState> holder;
    return holder.get();
}

void ViewState::toggle()
{
    isOpen = !isOpen;
    broadcaster.trigger();
}
} // namespace TQ::OpenSource
