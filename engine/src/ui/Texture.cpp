/*
 * Keeps textures as byte arrays in memory and copies pixels from a render texture into a 2D one. A
 * shared pool owns the temporary render textures and notes which texture is active. ReadPixels
 * copies from the active one, so a caller sets it first and releases the temporary only after
 * reading.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// `held` owns its textures, while `active` is a plain pointer, which ReleaseTemporary resets when
// the texture it names is freed.
struct TexturePool {
    std::vector<std::unique_ptr<RenderTexture>> held;
    RenderTexture* active = nullptr;
};

TexturePool& Pool() {
    static TexturePool pool;
    return pool;
}

// Out-of-range channels are clamped and the rest rounded: 0.5 gives 127.5 and becomes 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Widened before multiplying, so large sizes do not overflow int. A negative side counts as zero.
std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0));
}

}  // namespace

// Three bytes are stored per pixel, with no alpha. The depth is only remembered and takes no pixel
// storage.
RenderTexture::RenderTexture(int width, int height, int depth)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Depth(depth),
      m_Pixels(PixelCount(width, height) * 3) {}

void RenderTexture::Fill(Color color) {
    for (std::size_t i = 0; i + 2 < m_Pixels.size(); i += 3) {
        m_Pixels[i] = Byte(color.r);
        m_Pixels[i + 1] = Byte(color.g);
        m_Pixels[i + 2] = Byte(color.b);
    }
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth) {
    auto& held = Pool().held;
    held.push_back(std::make_unique<RenderTexture>(width, height, depth));
    return held.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    TexturePool& pool = Pool();
    if (pool.active == texture)
        pool.active = nullptr;
    std::erase_if(pool.held, [texture](const auto& held) { return held.get() == texture; });
}

// Compares addresses without following the pointer, so it can be asked about a texture that was
// already released.
bool RenderTexture::IsHeld(const RenderTexture* texture) {
    const auto& held = Pool().held;
    return std::any_of(held.begin(), held.end(),
                       [texture](const auto& h) { return h.get() == texture; });
}

int RenderTexture::temporaryCount() {
    return static_cast<int>(Pool().held.size());
}

RenderTexture* RenderTexture::active() {
    return Pool().active;
}

void RenderTexture::set_active(RenderTexture* texture) {
    Pool().active = texture;
}

// BytesPerPixel() runs during initialisation, so whatever members it reads must be declared before
// m_Pixels.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Format(format),
      m_MipChain(mipChain),
      m_Pixels(PixelCount(width, height) * static_cast<std::size_t>(BytesPerPixel())) {}

// Clips pixel by pixel against both textures: a pixel outside either one is skipped and the rest
// are still copied. Without an active texture nothing changes.
void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    const RenderTexture* source = RenderTexture::active();
    if (!source)
        return;
    const int bytes = BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        const int sy = y + row, dy = destY + row;
        if (sy < 0 || sy >= source->height() || dy < 0 || dy >= m_Height)
            continue;
        for (int column = 0; column < width; ++column) {
            const int sx = x + column, dx = destX + column;
            if (sx < 0 || sx >= source->width() || dx < 0 || dx >= m_Width)
                continue;
            // Rows are stored one after another: in a source 4 wide, pixel (1, 2) starts at (2 * 4
            // + 1) * 3 = 27.
            const auto from = (static_cast<std::size_t>(sy) * source->width() + sx) * 3;
            const auto to = (static_cast<std::size_t>(dy) * m_Width + dx) * bytes;
            for (int c = 0; c < 3; ++c)
                m_Pixels[to + c] = source->pixels()[from + c];
            // The source has no alpha, so copied pixels become opaque.
            if (bytes == 4)
                m_Pixels[to + 3] = 255;
        }
    }
}

}  // namespace engine
