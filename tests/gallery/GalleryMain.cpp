// tambrix_gallery_runner --out <folder> --form desktop|tablet
// tambrix_gallery_runner --index <folder>
//
// Each page is drawn as the editor draws it (paintEntireComponent), at scale 1
// and 2.

#include "Gallery.h"

#include <algorithm>

#include "gui/images/ImageMaps.h"
#include "gui/skins/Skins.h"

#include "foundation/files/DevFolder.h"

#include "support/gui/TestRoot.h"

#include <cstdio>
#include <map>

namespace TQ::Gallery
{
// Draws the registered cases to PNG files, or writes an HTML index of the pictures on disk; main()
// picks the job. The case list is a function-local static, made on the first call, because
// registrars in other files fill it during static initialisation, in no fixed order between files.
// Rendering handles one form per process: for each case and skin it builds the page in a fresh
// root, prepares it, draws it at both scales and then looks for missing names. The exit code is 0
// for success, 1 for failures and 2 for wrong arguments or the wrong form.
std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

juce::String picturePrefix()
{
    // Dark is tested first, so the tablet form in the dark skin gets "DarkMode", not "Mobile".
    if (GUI::Skins::isDarkMode())
        return "DarkMode";
    return DevFolder::isMobileForced() ? "Mobile" : "";
}

juce::Font font(const char* fileName, float height)
{
    return Binaries::StaticFontMap::getTypeface(fileName).withHeight(height);
}
} // namespace TQ::Gallery

namespace
{
using namespace TQ;

// The editor's stand-in, painting the skin's background.
struct Root : Test::GUI::TestRoot
{
    void paint(juce::Graphics& g) override { g.fillAll(base.colors.table.findOrAdd("PluginBack")); }
};

// A part of the component at a scale. (createComponentSnapshot adds its scale
// only when the image's size differs from the whole component's, so a quarter
// of the root at scale 2 would come out unscaled.)
juce::Image snapshot(juce::Component& component, juce::Rectangle<int> area, float scale)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float) area.getWidth() * scale),
                      juce::roundToInt((float) area.getHeight() * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    // Set after the scale, so the offset counts in the component's units; the area's corner lands
    // on pixel 0, 0.
    g.setOrigin(-area.getPosition());
    component.paintEntireComponent(g, true);
    return image;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so a picture from an earlier run has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

int renderForm(const juce::File& out, const std::string& form)
{
    const bool tablet = form == "tablet";
    // The form can't be switched within the process, so a mismatch stops the run before anything
    // is drawn.
    if (tablet != DevFolder::isMobileForced())
    {
        std::fprintf(stderr, "gallery: the %s form needs %s marker file\n", form.c_str(), tablet ? "the" : "no");
        return 2;
    }
    int failures = 0;
    for (const auto& c : Gallery::cases())
    {
        if (std::find(c.forms.begin(), c.forms.end(), form) == c.forms.end())
            continue;
        if (c.needsDisplay && !Test::GUI::InputDriver::hasDisplay())
        {
            std::printf("gallery: case %s skipped (it needs a display)\n", c.name.c_str());
            continue;
        }
        for (const auto& skin : c.skins)
        {
            // Set before the root and the page exist, because pages read the skin while they are
            // built.
            GUI::Skins::getSkin().name = skin == "dark" ? "DarkMode" : "";
            // Made before the root and the page so that it covers names asked for during building
            // as well as drawing.
            Test::GUI::NameRecorder recorder;
            Root root;
            auto page = c.make();
            root.addAndMakeVisible(*page);
            page->setBounds(0, 0, c.width, c.height);
            if (c.prepare)
                c.prepare(*page);
            for (float scale : {1.0f, 2.0f})
            {
                const auto image = snapshot(root, {0, 0, c.width, c.height}, scale);
                const auto name = form + "-" + skin + (scale > 1.0f ? "@2x" : "") + ".png";
                if (!writePng(image, out.getChildFile(c.name).getChildFile(name)))
                {
                    std::fprintf(stderr, "gallery: cannot write %s/%s\n", c.name.c_str(), name.c_str());
                    ++failures;
                }
            }
            auto& missing = recorder.missing;
            // Entries carry their kind in front, so an id X is removed as "colour X". Whatever is
            // left counts as one failure for this case and skin, however many names it holds.
            for (const auto& id : c.undefinedColours)
                missing.erase(std::remove(missing.begin(), missing.end(), "colour " + id), missing.end());
            if (!recorder.empty())
            {
                std::fprintf(stderr, "gallery: case %s (%s, %s):\n%s", c.name.c_str(), form.c_str(), skin.c_str(),
                             recorder.describe().c_str());
                ++failures;
            }
            page.reset();
        }
    }
    GUI::Skins::getSkin().name.clear();
    std::printf("gallery: %s form, %d cases, %d failures\n", form.c_str(), (int) Gallery::cases().size(), failures);
    return failures == 0 ? 0 : 1;
}

int writeIndex(const juce::File& out)
{
    juce::String html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tambrix gallery</title>\n"
                        "<style>body{background:#141414;color:#d7dbf6;font-family:sans-serif}"
                        "img{border:1px solid #323262;margin:4px;max-width:100%}td{vertical-align:top}</style>"
                        "</head><body>\n<h1>Tambrix gallery</h1>\n";
    int pictures = 0;
    for (const auto& c : TQ::Gallery::cases())
    {
        html << "<h2 id=\"" << c.name << "\">" << c.name << "</h2>\n<table><tr>\n";
        for (const auto& form : c.forms)
            for (const auto& skin : c.skins)
            {
                const auto file = juce::String(c.name) + "/" + form + "-" + skin + ".png";
                // Skipped cases and forms not yet rendered have no file: they get no cell, though
                // the case's heading stays.
                if (!out.getChildFile(file).existsAsFile())
                    continue;
                ++pictures;
                html << "<td>" << form << ", " << skin << " (<a href=\"" << c.name << "/" << form << "-" << skin
                     << "@2x.png\">2x</a>)<br><img src=\"" << file << "\"></td>\n";
            }
        html << "</tr></table>\n";
    }
    html << "</body></html>\n";
    if (!out.getChildFile("index.html").replaceWithText(html))
        return 1;
    std::printf("gallery: index of %d pictures\n", pictures);
    // An index without a single picture counts as a failure.
    return pictures > 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(argv[i]);
    // Has to outlive the use of JUCE's GUI classes below. The variable has the namespace's name,
    // but lookup before :: ignores variables, so juce::File still means the namespace.
    const juce::ScopedJuceInitialiser_GUI juce;
    int result = 2;
    if (args.size() == 4 && args[0] == "--out" && args[2] == "--form")
        result = renderForm(juce::File(args[1]), args[3].toStdString());
    else if (args.size() == 2 && args[0] == "--index")
        result = writeIndex(juce::File(args[1]));
    else
        std::fprintf(stderr, "usage: tambrix_gallery_runner --out <folder> --form desktop|tablet | --index <folder>\n");
    // Runs while the initialiser is in scope, so these objects are deleted with the message
    // manager still there.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
