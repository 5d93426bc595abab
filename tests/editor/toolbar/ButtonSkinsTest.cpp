// The image-button skin table: every name it holds is an embedded picture,
// the tablet variant wins over the skin variants, and click buttons carry no
// picture in the entries they never show.

#include "editor/toolbar/widgets/ButtonSkins.h"

#include "foundation/resources/Binaries.h"

#include <gtest/gtest.h>

namespace
{
namespace Skins = TQ::GUI::Plugins::Tambrix::ButtonSkins;

TEST(ButtonSkins, EveryNameIsAnEmbeddedPictureInEveryVariant)
{
    // Each skin is tried in all four combinations of dark and tablet, so a picture used by a
    // single variant is checked too.
    for (const auto& skin : Skins::getAll())
        for (bool dark : {false, true})
            for (bool tablet : {false, true})
                for (const char* name : Skins::select(skin, dark, tablet))
                {
                    // An empty name marks an entry without a picture and is passed over. The first
                    // character is read directly, so a table entry may be empty but must not be
                    // null.
                    if (*name != 0)
                        EXPECT_TRUE(TQ::Binaries::exists({name, "BinaryData"})) << skin.className << " " << name;
                }
}

TEST(ButtonSkins, VariantsAreChosenTabletFirst)
{
    struct Row
    {
        const char* cls;
        bool dark, tablet;
        const char* offNormal;
    };
    // The rows cover both kinds of skin. NewLane has a tablet picture, which wins even when dark
    // is set; SoloButton has none, so the tablet flag changes nothing and dark alone decides.
    const std::vector<Row> rows{
        {"NewLane", false, false, "NewLaneBack.svg"},
        {"NewLane", true, false, "DarkModeNewLaneBack.svg"},
        {"NewLane", true, true, "MobileNewLaneOff.svg"},
        {"SoloButton", true, true, "DarkModeSoloLaneOff.svg"},
        {"SoloButton", false, true, "LaneSoloOff.svg"},
        {"SaveButton", true, false, "SaveOn.svg"},
        {"SaveButton", false, true, "MobileSaveOff.svg"},
        {"UndoButton", true, true, "MobileUndoOff.svg"},
        {"MonoButton", true, true, "MonoOff.svg"},
        {"NumPad", true, false, "DarkModeNumberPadOff.svg"},
    };
    for (const auto& row : rows)
    {
        const auto* skin = Skins::find(row.cls);
        // This must stop the test, as the next line dereferences the skin.
        ASSERT_NE(skin, nullptr) << row.cls;
        EXPECT_STREQ(Skins::select(*skin, row.dark, row.tablet)[Skins::offNormal], row.offNormal)
            << row.cls << " dark " << row.dark << " tablet " << row.tablet;
    }
    // An unknown class gives null and not a default skin, so callers have to check the result.
    EXPECT_EQ(Skins::find("NoSuchButton"), nullptr);
}

TEST(ButtonSkins, ClickButtonsOfTheAddAndLaneFamiliesNameNoOnPictures)
{
    for (const char* cls : {"SaveButton", "PlusButton", "DeleteButton", "DeleteLane", "AddLaneButton", "NewLane",
                            "NextArrow", "PreviousArrow"})
    {
        const auto* skin = Skins::find(cls);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->binding, Skins::Binding::click);
        // The rows are read straight from the table instead of through select, so no variant is
        // missed, whichever flags would choose it.
        for (const auto& row : skin->rows)
            for (int e : {Skins::onNormal, Skins::onHover, Skins::onPressed})
                EXPECT_STREQ(row.names[std::size_t(e)], "") << cls;
    }
}
} // namespace
