#pragma once

// The banner in the middle of the editor that announces a newer version:
// the product logo, "Update Available", the latest version, a button to the
// maker's download page and one that dismisses the banner for that version.
// Its entries are relative to the root, so the whole composition scales into
// the banner's box.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"

#include "foundation/serializing/Version.h"
#include "gui/images/Images.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

namespace TQ::GUI::Plugins::Tambrix
{
class OutOfDate : public Widget
{
public:
    explicit OutOfDate(const Version& latest);
    ~OutOfDate() override;
    void resized() override;

    // "Close": the record's dismissed version becomes the latest, its file is
    // written and its broadcaster fires (which removes this banner).
    static void dismiss();
    // "Download Update": the download page in the system browser.
    static void download();

    TXSolidFillStroke background{"PatternPad"};
    HeaderLabel versionLabel;
    HeaderLabel availableLabel{"Update Available"};
    RectangleButton downloadButton{"Download Update", [] { download(); }};
    SVGImage logo{"TambrixLogo.svg", "BinaryData"};
    RectangleButton closeButton;
};
} // namespace TQ::GUI::Plugins::Tambrix
