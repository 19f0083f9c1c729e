#pragma once
// Pictures: render targets a camera can draw into, and RGB pictures read back from them.
// Nothing is really drawn; a camera's render fills its target with its clear colour, so a
// picture taken from it has the right size and format and a known content.

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A picture a camera draws into, RGB, 8 bits a channel.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depth);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    /// Bits of its depth buffer.
    int depth() const { return m_Depth; }
    /// Red, green and blue bytes, row by row from the bottom.
    const std::vector<std::uint8_t>& pixels() const { return m_Pixels; }
    void Fill(Color color);

    /// A target from the shared pool, kept until ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depth);
    /// Gives a temporary target back; it must not be used after. Unknown targets are ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    /// Whether `texture` is a temporary target still held.
    static bool IsHeld(const RenderTexture* texture);
    /// How many temporary targets are held now.
    static int temporaryCount();

    /// The target reads come from (nullptr: the screen).
    static RenderTexture* active();
    static void set_active(RenderTexture* texture);

private:
    int m_Width;
    int m_Height;
    int m_Depth;
    std::vector<std::uint8_t> m_Pixels;
};

enum class TextureFormat { RGB24, RGBA32 };

/// A picture in memory.
class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format, bool mipChain);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    TextureFormat format() const { return m_Format; }
    bool mipChain() const { return m_MipChain; }
    const std::vector<std::uint8_t>& pixels() const { return m_Pixels; }

    /// Copies the rectangle (x, y, width, height) of the active target to (destX, destY);
    /// what lies outside either picture is skipped. Without an active target, nothing.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);
    void Apply() { ++applyCount; }

    int applyCount = 0;

private:
    int BytesPerPixel() const { return m_Format == TextureFormat::RGB24 ? 3 : 4; }

    int m_Width;
    int m_Height;
    TextureFormat m_Format;
    bool m_MipChain;
    std::vector<std::uint8_t> m_Pixels;
};

}  // namespace engine
