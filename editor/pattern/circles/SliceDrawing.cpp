/*
 * Works out the colours, the wedge outline and the blurred shadow mask for one step, and whether
 * the step is lit. For a shadow, drawShadow() has makeShadowMask() render the path into an
 * alpha-only image and blur its rows and then its columns, and paints the colour through the
 * result. Apart from a constant table of ids nothing is kept between calls, so each shadow is
 * blurred anew.
 */
#include "editor/pattern/circles/SliceDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace TQ::GUI::Sequencer::Drawing
{
const std::string& drumColourId(int note)
{
    static const std::array<std::string, 16> ids{
        "KickColor",  "SnareColor", "RimColor",  "ClapColor",   "HiHatColor",  "OpenHatColor",
        "CrashColor", "RideColor",  "Crash2Color", "Tom1Color", "Tom2Color",   "Tom3Color",
        "ShakerColor", "TriangleColor", "FX1Color", "FX2Color"};
    // Note 38 gives index 2, "RimColor"; note 30 gives the first id and note 60 the last. The
    // table is static, so the returned reference stays valid.
    return ids[std::size_t(std::clamp(note - 36, 0, 15))];
}

// At velocity 0.5 an opaque drum colour comes out with an alpha of about 165, halfway between 255
// and 76. Velocities outside 0 to 1 act like the nearer end.
juce::Colour velocityFill(juce::Colour drum, float velocity)
{
    const float f = 1.0f - velocity;
    if (f <= 0.0f)
        return drum;
    juce::ColourGradient gradient;
    gradient.addColour(0.0, drum);
    gradient.addColour(1.0, drum.withAlpha(juce::uint8(0x4C)));
    return gradient.getColourAtPosition(double(std::min(f, 1.0f)));
}

juce::Colour shadowColour(float velocity)
{
    // Velocity 0.5 gives 0.15 and so alpha 38. The limits below keep an odd velocity from wrapping
    // round in the cast to 8 bits.
    const float a = 0.3f * (1.0f - velocity);
    const int alpha = a <= 0.0f ? 0 : (a >= 1.0f ? 0xFF : int(std::lround(255.0f * a)));
    return juce::Colours::black.withAlpha(juce::uint8(alpha));
}

juce::Path makeWedgePath(float w, float h, float start, float length, float inner, float outer)
{
    constexpr float degreesToRadians = 0.017453292f;
    const float r = std::min(w, h) / 2.0f;
    const juce::Point<float> c(w / 2.0f, h / 2.0f);
    const float s = start + 0.5f, e = start + length + 0.5f, m = s + (e - s) / 2.0f;
    const auto at = [&](float radius, float turn) {
        const float a = turn * 360.0f * degreesToRadians;
        return c + juce::Point<float>(radius * std::sin(a), -radius * std::cos(a));
    };
    // With r = 50, inner 0 and outer 1, r1 is 50 and r2 is 4.5: the edges start at the rim and
    // meet close to the centre.
    const float r1 = r - r * inner;
    const float r2 = r - (outer - 0.09f * (outer - inner)) * r;

    juce::Path path;
    path.startNewSubPath(c);
    path.lineTo(at(r1, s));
    // Each edge is 0.01 of a turn, 3.6 degrees, wide at r1; the points at e - 0.01 and e mirror
    // this on the other side.
    path.addCentredArc(c.x, c.y, r1, r1, 0.0f, s * 360.0f * degreesToRadians, (s + 0.01f) * 360.0f * degreesToRadians,
                       false);
    path.lineTo(at(r2, m));
    path.lineTo(at(r1, e - 0.01f));
    path.lineTo(at(r1, e));
    path.closeSubPath();
    return path;
}

namespace
{
// One pass of the radius-2 stack blur over a line of n values, stride apart.
void blurLine(juce::uint8* data, int n, int stride, std::vector<int>& line)
{
    // The values are copied out first because the blur writes in place and must still read its
    // neighbours unblurred.
    line.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        line[std::size_t(i)] = data[i * stride];
    const auto value = [&](int i) { return line[std::size_t(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i < n; ++i)
    {
        // The weights add up to 9 and the 4 rounds to nearest. A lone 255 among zeros becomes 85,
        // with 57 and 28 beside it; a line full of 255 stays 255.
        const int sum = value(i - 2) + 2 * value(i - 1) + 3 * value(i) + 2 * value(i + 1) + value(i + 2);
        data[i * stride] = juce::uint8((sum + 4) / 9);
    }
}
} // namespace

juce::Image makeShadowMask(const juce::Path& path, juce::Rectangle<int> clip, juce::Point<int>& origin)
{
    // Two pixels is the blur's reach. The clip grows as well, so that shape just outside it still
    // darkens the pixels inside.
    const auto area = path.getBounds().getSmallestIntegerContainer().expanded(2).getIntersection(clip.expanded(2));
    if (area.getWidth() < 2 || area.getHeight() < 2)
        return {};
    juce::Image mask(juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        // The inner scope ends the Graphics, and with it the drawing, before the pixels are opened
        // for the blur.
        juce::Graphics g(mask);
        g.setColour(juce::Colours::white);
        g.fillPath(path, juce::AffineTransform::translation(float(-area.getX()), float(-area.getY())));
    }
    juce::Image::BitmapData bits(mask, juce::Image::BitmapData::readWrite);
    std::vector<int> line;
    for (int y = 0; y < bits.height; ++y)
        blurLine(bits.getLinePointer(y), bits.width, bits.pixelStride, line);
    for (int x = 0; x < bits.width; ++x)
        blurLine(bits.getPixelPointer(x, 0), bits.height, bits.lineStride, line);
    // Set only on success, so a caller has to check the image before using origin.
    origin = area.getPosition();
    return mask;
}

void drawShadow(juce::Graphics& g, const juce::Path& path, juce::Colour colour)
{
    if (colour.getAlpha() == 0 || path.isEmpty())
        return;
    juce::Point<int> origin;
    const auto mask = makeShadowMask(path, g.getClipBounds(), origin);
    if (!mask.isValid())
        return;
    g.setColour(colour);
    g.drawImageAt(mask, origin.x, origin.y, true);
}

bool isInside(double start, double length, double position)
{
    // The audio thread writes where its last block ended: the samples before
    // that position have played. A step is lit once its first sample has
    // played, so its note-on is out before its light, and stays lit through
    // its last one.
    return start < position && position <= std::max(start + length, start);
}
} // namespace TQ::GUI::Sequencer::Drawing
