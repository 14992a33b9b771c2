#include "hosts/headless/HeadlessRenderer.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "hosts/headless/EglContext.h"

namespace host {

struct HeadlessRenderer::Impl {
    std::unique_ptr<headless::EglContext> context;
};

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {}

HeadlessRenderer::~HeadlessRenderer() = default;

void HeadlessRenderer::attach() {
    impl_->context = std::make_unique<headless::EglContext>(width_, height_);
    if (!impl_->context->valid()) {
        engine::log("headless: no OpenGL ES context (%s); running without drawing",
                    impl_->context->error().c_str());
        impl_->context.reset();
        return;
    }
    engine::Director& director = engine::Director::instance();
    director.setGraphicsAvailable(true);
    director.setScreen(impl_->context->framebuffer(), width_, height_);
}

void HeadlessRenderer::replaceContext() {
    if (!impl_->context) return;
    impl_->context.reset();
    impl_->context = std::make_unique<headless::EglContext>(width_, height_);
    if (!impl_->context->valid()) {
        engine::log("headless: no new OpenGL ES context (%s); running without drawing",
                    impl_->context->error().c_str());
        impl_->context.reset();
        return;
    }
    engine::Director::instance().setScreen(impl_->context->framebuffer(), width_, height_);
}

void HeadlessRenderer::present() {
    if (impl_->context) glFinish();
}

}  // namespace host
