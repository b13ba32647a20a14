/*
 * Tracks a render texture's size, created flag and counters; the create and release counts move
 * only when the flag flips, so repeated calls count once.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
int AtLeastOne(int value, const char* what) {
    if (value >= 1) return value;
    Log::Error("RenderTexture ", what, " ", value, " is invalid; using 1");
    return 1;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture("RenderTexture", AtLeastOne(width, "width"), AtLeastOne(height, "height")), m_Depth(depth) {}

// Clamps before comparing, so SetSize(0, 0) on a 1x1 texture leaves it created. After a real
// resize it stays released until Create or RecordRender.
void RenderTexture::SetSize(int width, int height) {
    width = AtLeastOne(width, "width");
    height = AtLeastOne(height, "height");
    if (width == m_Width && height == m_Height) return;
    if (m_Created) Release();
    m_Width = width;
    m_Height = height;
}

bool RenderTexture::Create() {
    if (m_Created) return true;
    m_Created = true;
    ++m_CreateCount;
    return true;
}

void RenderTexture::Release() {
    if (!m_Created) return;
    m_Created = false;
    ++m_ReleaseCount;
}

void RenderTexture::RecordRender() {
    Create();
    ++m_RenderCount;
}

}  // namespace engine
