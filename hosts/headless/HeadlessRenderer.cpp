#include "hosts/headless/HeadlessRenderer.h"

#include <cstdio>

namespace host {

struct HeadlessRenderer::Impl {};

HeadlessRenderer::HeadlessRenderer(int width, int height) : width_(width), height_(height) {}
HeadlessRenderer::~HeadlessRenderer() = default;

void HeadlessRenderer::attach() {}

bool HeadlessRenderer::screenshot(const std::string& file) {
    std::fprintf(stderr, "screenshot %s: this build has no renderer yet\n", file.c_str());
    return false;
}

}  // namespace host
