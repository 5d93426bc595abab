/*
 * Pins how file names become identifiers, how repeated identifiers are kept apart, and which hash
 * an identifier gets.
 */
#include "foundation/resources/ResourceNaming.h"

#include <gtest/gtest.h>

using namespace TQ::Binaries::Naming;

TEST(ResourceNaming, NameRule)
{
    // Spaces and dots become underscores, while hyphens, other punctuation and non-ASCII bytes are
    // dropped. The leading-digit check looks at what is left: "-9.svg" loses its hyphen first and
    // then needs the underscore in front. A name with nothing left becomes "_".
    const std::pair<const char*, const char*> cases[] = {
        {"Main.json", "Main_json"},
        {"3Dot.svg", "_3Dot_svg"},
        {"Drag to Midi.svg", "Drag_to_Midi_svg"},
        {"Montserrat-Regular.ttf", "MontserratRegular_ttf"},
        {"SRC-Syn_INST-Clap_KIT-3_NAME-The Clap.flac", "SRCSyn_INSTClap_KIT3_NAMEThe_Clap_flac"},
        {"SRC-Syn_INST-FX_KIT-1_NAME-F#m7.flac", "SRCSyn_INSTFX_KIT1_NAMEFm7_flac"},
        {"It's!.wav", "Its_wav"},
        {"Caf\xc3\xa9.json", "Caf_json"},
        {"-9.svg", "_9_svg"},
        {"#!'", "_"},
    };
    for (const auto& [file, resource] : cases)
        EXPECT_EQ(makeResourceName(file), resource) << file;
}

TEST(ResourceNaming, RepeatedNamesGetANumber)
{
    // Numbers follow the converted name, so "Velocity-Brush.png" counts as a third use of
    // VelocityBrush_png.
    UniqueNames names;
    EXPECT_EQ(names.add("VelocityBrush.png"), "VelocityBrush_png");
    EXPECT_EQ(names.add("VelocityBrush.png"), "VelocityBrush_png2");
    EXPECT_EQ(names.add("Velocity-Brush.png"), "VelocityBrush_png3");
    // A later file whose own name is a numbered one still gets a unique name.
    EXPECT_EQ(names.add("VelocityBrush_png4"), "VelocityBrush_png4");
    EXPECT_EQ(names.add("VelocityBrush.png"), "VelocityBrush_png5");
}

TEST(ResourceNaming, Hash)
{
    // Each step multiplies by 31 and adds the next byte: "abc" gives (97 * 31 + 98) * 31 + 99 =
    // 0x17862. Bytes are signed, so 0xE9 adds -23.
    const std::pair<const char*, uint32_t> cases[] = {
        {"Main_json", 0x68776B8Eu},
        {"Main.json", 0x65C4EBDDu},
        {"abc", 0x00017862u},
        {"\xE9", 0xFFFFFFE9u},
        {"", 0u},
        {nullptr, 0u},
    };
    for (const auto& [name, hash] : cases)
        EXPECT_EQ(hashResourceName(name), hash) << (name ? name : "(null)");
}
