#pragma once

// Seeded mutation of the editor's layout and colour files, as a developer
// folder holds them: numbers at the bounds of int, strings for numbers,
// deep chains, loops, bytes that are not UTF-8 and cut texts. After each
// input the open editor reloads the file, lays out and paints headless; every
// so often a new editor opens over the files as they stand. Shared by the
// desktop and the tablet executables.

#include "EditorSupport.h"
#include "plugin/PluginTestSupport.h"

#include "editor/EditorRules.h"

#include "foundation/files/DevFolder.h"
#include "foundation/json/JsonText.h"
#include "foundation/resources/Binaries.h"
#include "gui/assets/AssetScheme.h"
#include "gui/skins/Skins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace TQ::Test::LayoutMutation
{
inline nlohmann::json embedded(const juce::String& name)
{
    return TQ::GUI::AssetScheme::parseResource(Binaries::getBinaryInfo(name, "BinaryData"));
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    // The file's text after one to three mutations of its document.
    std::string mutate(nlohmann::json document, bool colours)
    {
        for (int n = pick(1, 3); n > 0; --n)
            mutateOnce(document, colours);
        auto text = Json::toText(document, -1);
        if (pick(0, 9) == 0)
            breakText(text);
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    nlohmann::json oddNumber()
    {
        static const std::vector<nlohmann::json> values = {
            INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 1 << 29, -(1 << 29), 0, -1, 1,
            std::int64_t(1) << 31, std::int64_t(1) << 32, 999'999, 1'000'000, 1'000'001, 1e300, -1e300, 0.5, -0.0,
            255, 256, -256, 4294967295u,
        };
        return values[size_t(pick(0, int(values.size()) - 1))];
    }

    nlohmann::json oddString()
    {
        static const char* const values[] = {"2147483647", "-2147483648", "536870912", "abc", "", " 12", "1e999",
                                             "nan", "inf", "-inf", "0x7fffffff", "99999999999999999999", "12px"};
        return values[pick(0, int(std::size(values)) - 1)];
    }

    std::string anyEntry(const nlohmann::json& document)
    {
        if (!document.is_object() || document.empty())
            return "Plugin";
        auto it = document.begin();
        std::advance(it, pick(0, int(document.size()) - 1));
        return it.key();
    }

    void mutateOnce(nlohmann::json& document, bool colours)
    {
        if (!document.is_object())
            document = nlohmann::json::object();
        const auto name = anyEntry(document);
        auto& entry = document[name];
        if (!entry.is_object())
            entry = nlohmann::json::object();
        static const char* const layoutKeys[] = {"x", "y", "width", "height"};
        static const char* const colourKeys[] = {"r", "g", "b", "a"};
        const char* key = colours ? colourKeys[pick(0, 3)] : layoutKeys[pick(0, 3)];

        switch (pick(0, 9))
        {
            case 0:
            case 1:
            case 2: entry[key] = oddNumber(); break;
            case 3: entry[key] = oddString(); break;
            case 4: entry[key] = pick(0, 1) == 0 ? nlohmann::json() : nlohmann::json::array({1, 2}); break;
            case 5: // a loop through two entries
            {
                const auto other = anyEntry(document);
                entry["parent"] = other;
                document[other]["parent"] = name;
                break;
            }
            case 6: // a deep chain ending in this entry
            {
                std::string parent = "Plugin";
                for (int i = 0, depth = pick(1, 300); i < depth; ++i)
                {
                    const auto link = "Deep" + std::to_string(i);
                    document[link] = {{"parent", parent}, {"x", pick(-2, 2)}, {"width", pick(0, 2)}, {"height", 1}};
                    parent = link;
                }
                entry["parent"] = parent;
                break;
            }
            case 7: entry["parent"] = pick(0, 1) == 0 ? nlohmann::json(name) : nlohmann::json(42); break;
            case 8: entry["placement"] = pick(0, 1) == 0 ? "center" : "nowhere"; break;
            default: // a tiny parent under a child at the bounds
                entry["parent"] = "Tiny";
                document["Tiny"] = {{"parent", "Plugin"}, {"width", 1}, {"height", 1}};
                entry[key] = pick(0, 1) == 0 ? 1'000'000 : -1'000'000;
                break;
        }
    }

    // Bytes that are not UTF-8 inside a string, or the text cut anywhere.
    void breakText(std::string& text)
    {
        static const char* const bytes[] = {"\xc0\x80", "\xda\x61\xaf", "\xf4\x80", "\xff", "\xed\xa0\x80"};
        const auto quote = text.find('"', size_t(pick(0, int(text.size()) - 1)));
        if (pick(0, 1) == 0 && quote != std::string::npos)
            text.insert(quote + 1, bytes[pick(0, int(std::size(bytes)) - 1)]);
        else
            text.resize(size_t(pick(0, int(text.size()))));
    }

    std::mt19937 random;
};

// Runs `inputs` mutations over the form's layout and colour files.
inline void run(bool tablet, int inputs, unsigned seed)
{
    const auto folder = DevFolder::getFolder();
    const bool folderExisted = folder.isDirectory();
    ASSERT_TRUE(folder.createDirectory().wasOk());
    std::vector<std::pair<juce::String, bool>> files; // name, is a colour file
    for (const auto& name : TQ::GUI::Plugins::Tambrix::getLayoutFiles(tablet, false))
        files.emplace_back(name, false);
    files.emplace_back(TQ::GUI::Plugins::Tambrix::getColourFile(TQ::GUI::Skins::isDarkMode(), tablet), true);
    // Files the form names but the program does not carry (yet) are
    // mutated from an empty document.
    std::vector<nlohmann::json> originals;
    for (const auto& [name, colours] : files)
    {
        auto document = embedded(name);
        originals.push_back(document.is_object() ? document : nlohmann::json::object());
        // Each file in the folder from the start, so every one is watched.
        ASSERT_TRUE(folder.getChildFile(name).replaceWithText(Json::toText(originals.back(), -1)));
    }
    EXPECT_TRUE(originals.front().contains("Plugin")) << "the main layout is carried";

    // The log takes the dropped files' lines; nothing else is checked of it.
    LogCapture quiet;

    Audio::Plugins::Tambrix::State state;
    EditorSupport::Host host(state);
    std::unique_ptr<TQ::GUI::Plugins::Tambrix::Editor> editor;
    const auto open = [&]
    {
        editor.reset();
        editor = std::make_unique<TQ::GUI::Plugins::Tambrix::Editor>(state);
        host.addAndMakeVisible(*editor);
        host.resized();
    };
    open();

    Mutator mutator(seed);
    double slowest = 0.0;
    int slowestInput = -1;
    const auto stamp = juce::Time::getCurrentTime();
    for (int i = 0; i < inputs; ++i)
    {
        const auto which = size_t(i) % files.size();
        const auto& [name, colours] = files[which];
        const auto text = mutator.mutate(originals[which], colours);
        const auto file = folder.getChildFile(name);
        ASSERT_TRUE(file.replaceWithData(text.data(), text.size()));
        file.setLastModificationTime(stamp + juce::RelativeTime::seconds(i + 1));

        const auto start = std::chrono::steady_clock::now();
        if (i % 100 == 99)
            open(); // the files as they stand, read before the editor shows
        else
        {
            const auto reload = [&file](auto& infos)
            {
                for (auto& info : infos)
                    if (info->parser != nullptr && info->parser->file == file)
                        info->parser->poll();
            };
            reload(editor->base.dims.infos);
            reload(editor->base.colors.infos);
        }
        (void) editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest)
            slowest = seconds, slowestInput = i;
    }
    editor.reset();
    for (const auto& [name, colours] : files)
        folder.getChildFile(name).deleteFile();
    if (!folderExisted)
        folder.deleteRecursively();
    EXPECT_LT(slowest, 1.0) << "input " << slowestInput << " of seed " << seed;
}
} // namespace TQ::Test::LayoutMutation
