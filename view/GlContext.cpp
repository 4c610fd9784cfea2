/*
 * Sets up OpenGL on a window, optionally draws into an offscreen framebuffer, and keeps vertex
 * data in buffer objects or client memory. Create makes the context current before looking up
 * entry points, since wglGetProcAddress needs one. genBuffers_ and genFramebuffers_ each stand for
 * a whole group of entry points and are null when that group cannot be used. SetOffscreenSize
 * leaves its framebuffer bound, so later drawing lands there and Present reads it back. GlArray
 * hides whether its floats sit in a buffer or in the owner's memory.
 */
#include "view/GlContext.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace Tarvimo::View {

namespace {
// The Windows gl.h stops at OpenGL 1.1, so later enums are defined here. The ARB and EXT entry
// points take the same values as the core ones.
constexpr GLenum kArrayBuffer = 0x8892; // GL_ARRAY_BUFFER
constexpr GLenum kStaticDraw = 0x88E4;  // GL_STATIC_DRAW
constexpr GLenum kFramebuffer = 0x8D40; // GL_FRAMEBUFFER
constexpr GLenum kRenderbuffer = 0x8D41;
constexpr GLenum kRgba8 = 0x8058;
constexpr GLenum kDepth24 = 0x81A6; // GL_DEPTH_COMPONENT24
constexpr GLenum kColorAttachment0 = 0x8CE0;
constexpr GLenum kDepthAttachment = 0x8D00;
constexpr GLenum kFramebufferComplete = 0x8CD5;

template <typename F>
F Proc(const char* name) {
    PROC p = wglGetProcAddress(name);
    // Some drivers answer small integers instead of null for missing entries.
    const auto value = reinterpret_cast<std::intptr_t>(p);
    if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1)
        return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
}

bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all)
        return false;
    const std::size_t len = std::strlen(name);
    // Only whole names count: GL_EXT_texture must not be found inside GL_EXT_texture3D.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + len, name))
        if ((p == all || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0'))
            return true;
    return false;
}
} // namespace

GlContext::~GlContext() {
    Destroy();
}

bool GlContext::Create(HWND hwnd, bool allowBuffers) {
    // Releases an earlier context and DC first, so Create can be called again.
    Destroy();
    hwnd_ = hwnd;
    dc_ = GetDC(hwnd);
    if (!dc_)
        return false;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc_, &pfd);
    if (format == 0 || !SetPixelFormat(dc_, format, &pfd)) {
        Destroy();
        return false;
    }
    rc_ = wglCreateContext(dc_);
    if (!rc_ || !wglMakeCurrent(dc_, rc_)) {
        Destroy();
        return false;
    }
    if (allowBuffers)
        LoadBufferFunctions();
    // Not tied to allowBuffers, which governs vertex buffers only.
    LoadFramebufferFunctions();
    return true;
}

void GlContext::LoadBufferFunctions() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 1, minor = 1;
    if (version)
        std::sscanf(version, "%d.%d", &major, &minor);
    // Buffer objects are core from 1.5. A version of "1.4.0" reads as 1 and 4 and needs the ARB
    // extension; an unreadable one counts as 1.1.
    const bool core = major > 1 || (major == 1 && minor >= 5);
    const char* suffix = core ? "" : (HasExtension("GL_ARB_vertex_buffer_object") ? "ARB" : nullptr);
    if (!suffix)
        return;
    const std::string s = suffix;
    genBuffers_ = Proc<GenBuffers>(("glGenBuffers" + s).c_str());
    deleteBuffers_ = Proc<DeleteBuffers>(("glDeleteBuffers" + s).c_str());
    bindBuffer_ = Proc<BindBufferFn>(("glBindBuffer" + s).c_str());
    bufferData_ = Proc<BufferData>(("glBufferData" + s).c_str());
    // One missing function rules out the group, because HasBuffers and CreateBuffer test this
    // pointer alone.
    if (!genBuffers_ || !deleteBuffers_ || !bindBuffer_ || !bufferData_)
        genBuffers_ = nullptr;
}

void GlContext::LoadFramebufferFunctions() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 1;
    if (version)
        std::sscanf(version, "%d", &major);
    // Framebuffer objects are core from 3.0; older drivers need the EXT extension and its suffixed
    // names.
    const char* suffix = major >= 3 ? "" : (HasExtension("GL_EXT_framebuffer_object") ? "EXT" : nullptr);
    if (!suffix)
        return;
    const std::string s = suffix;
    genFramebuffers_ = Proc<GenNames>(("glGenFramebuffers" + s).c_str());
    genRenderbuffers_ = Proc<GenNames>(("glGenRenderbuffers" + s).c_str());
    deleteFramebuffers_ = Proc<DeleteNames>(("glDeleteFramebuffers" + s).c_str());
    deleteRenderbuffers_ = Proc<DeleteNames>(("glDeleteRenderbuffers" + s).c_str());
    bindFramebuffer_ = Proc<BindName>(("glBindFramebuffer" + s).c_str());
    bindRenderbuffer_ = Proc<BindName>(("glBindRenderbuffer" + s).c_str());
    renderbufferStorage_ = Proc<RenderbufferStorage>(("glRenderbufferStorage" + s).c_str());
    framebufferRenderbuffer_ = Proc<FramebufferRenderbuffer>(("glFramebufferRenderbuffer" + s).c_str());
    checkFramebufferStatus_ = Proc<CheckFramebufferStatus>(("glCheckFramebufferStatus" + s).c_str());
    if (!genFramebuffers_ || !genRenderbuffers_ || !deleteFramebuffers_ || !deleteRenderbuffers_ || !bindFramebuffer_ ||
        !bindRenderbuffer_ || !renderbufferStorage_ || !framebufferRenderbuffer_ || !checkFramebufferStatus_)
        genFramebuffers_ = nullptr;
}

void GlContext::DeleteFramebuffer() {
    if (genFramebuffers_ && MakeCurrent()) {
        // Binding 0 sends drawing back to the window before the framebuffer goes.
        bindFramebuffer_(kFramebuffer, 0);
        if (framebuffer_)
            deleteFramebuffers_(1, &framebuffer_);
        const GLuint buffers[] = {colorBuffer_, depthBuffer_};
        // GL ignores zero names, so a partly built set can be deleted too.
        deleteRenderbuffers_(2, buffers);
    }
    // Cleared even if the context could not be made current, so that Offscreen() turns false in
    // either case.
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    offscreenWidth_ = offscreenHeight_ = 0;
}

bool GlContext::SetOffscreenSize(int width, int height) {
    if (!genFramebuffers_ || !MakeCurrent())
        return false;
    width = std::max(1, width), height = std::max(1, height);
    // An unchanged size rebuilds nothing, so this can be called before each frame.
    if (framebuffer_ && width == offscreenWidth_ && height == offscreenHeight_)
        return true;
    DeleteFramebuffer();
    // Errors left by earlier calls would be mistaken below for a failed allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    genFramebuffers_(1, &framebuffer_);
    genRenderbuffers_(1, &colorBuffer_);
    genRenderbuffers_(1, &depthBuffer_);
    bindRenderbuffer_(kRenderbuffer, colorBuffer_);
    renderbufferStorage_(kRenderbuffer, kRgba8, width, height);
    bindRenderbuffer_(kRenderbuffer, depthBuffer_);
    renderbufferStorage_(kRenderbuffer, kDepth24, width, height);
    bindRenderbuffer_(kRenderbuffer, 0);
    // Stays bound on success; this is what directs later drawing offscreen.
    bindFramebuffer_(kFramebuffer, framebuffer_);
    framebufferRenderbuffer_(kFramebuffer, kColorAttachment0, kRenderbuffer, colorBuffer_);
    framebufferRenderbuffer_(kFramebuffer, kDepthAttachment, kRenderbuffer, depthBuffer_);
    // A completeness check alone is not enough: running out of memory in renderbufferStorage_
    // shows up through glGetError. On failure drawing returns to the window.
    if (checkFramebufferStatus_(kFramebuffer) != kFramebufferComplete || glGetError() != GL_NO_ERROR) {
        DeleteFramebuffer();
        return false;
    }
    offscreenWidth_ = width, offscreenHeight_ = height;
    return true;
}

void GlContext::Destroy() {
    // Needs a live context, so it precedes wglDeleteContext. It may also make rc_ current, which
    // is why the test for the current context comes after it.
    if (rc_)
        DeleteFramebuffer();
    if (rc_) {
        if (wglGetCurrentContext() == rc_)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc_);
        rc_ = nullptr;
    }
    if (dc_) {
        ReleaseDC(hwnd_, dc_);
        dc_ = nullptr;
    }
    // Null marks both groups unusable until Create loads them again, and turns a later
    // DeleteBuffer into a no-op.
    genBuffers_ = nullptr;
    genFramebuffers_ = nullptr;
}

bool GlContext::MakeCurrent() {
    if (!rc_)
        return false;
    // Avoids a needless wglMakeCurrent, which flushes the context that was current.
    if (wglGetCurrentContext() == rc_)
        return true;
    return wglMakeCurrent(dc_, rc_) != FALSE;
}

bool GlContext::Swap() {
    return dc_ && SwapBuffers(dc_) != FALSE;
}

// Expects the context to be current and the offscreen framebuffer bound, since glReadPixels reads
// from whatever is bound. Without a framebuffer, dc and the size are ignored.
bool GlContext::Present(HDC dc, int width, int height) {
    if (!framebuffer_)
        return Swap();
    width = std::min(width, offscreenWidth_), height = std::min(height, offscreenHeight_);
    // Having nothing to show counts as success, not as a drawing failure.
    if (!dc || width <= 0 || height <= 0)
        return true;
    constexpr GLenum kBgra = 0x80E1; // GL_BGRA_EXT: the byte order of a 32-bit DIB
    frame_.resize(std::size_t(width) * std::size_t(height));
    // With 4-byte pixels, alignment 4 never pads a row. At 8, a row of five pixels would take 24
    // bytes instead of 20 and the image would skew.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, kBgra, GL_UNSIGNED_BYTE, frame_.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height; // bottom-up rows, as GL reads them
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // The result is the number of rows copied, 0 on failure.
    return SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), frame_.data(), &bi,
                             DIB_RGB_COLORS) != 0;
}

GLuint GlContext::CreateBuffer(const void* data, std::size_t bytes) {
    if (!genBuffers_ || bytes == 0 || !MakeCurrent())
        return 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint buffer = 0;
    genBuffers_(1, &buffer);
    if (!buffer)
        return 0;
    bindBuffer_(kArrayBuffer, buffer);
    bufferData_(kArrayBuffer, std::ptrdiff_t(bytes), data, kStaticDraw);
    const bool failed = glGetError() != GL_NO_ERROR;
    // If the buffer stayed bound, later glVertexPointer calls would take client memory addresses
    // as offsets into it.
    bindBuffer_(kArrayBuffer, 0);
    if (failed) {
        deleteBuffers_(1, &buffer);
        return 0;
    }
    return buffer;
}

void GlContext::DeleteBuffer(GLuint buffer) {
    if (buffer && genBuffers_ && MakeCurrent())
        deleteBuffers_(1, &buffer);
}

void GlContext::BindBuffer(GLuint buffer) {
    if (bindBuffer_)
        bindBuffer_(kArrayBuffer, buffer);
}

// If no buffer gets made, drawing reads data itself, so it must stay alive and in place until the
// next Set, Release or Forget. One triangle is 9 floats, 36 bytes.
void GlArray::Set(GlContext& gl, const float* data, std::size_t floats, bool upload) {
    Release(gl);
    data_ = data;
    floats_ = floats;
    if (upload && floats > 0)
        buffer_ = gl.CreateBuffer(data, floats * sizeof(float));
}

// Call this while the context that made the buffer exists. After Destroy use Forget: the old name
// could match another buffer in a new context.
void GlArray::Release(GlContext& gl) {
    gl.DeleteBuffer(buffer_);
    Forget();
}

void GlArray::BindVertices(GlContext& gl) const {
    gl.BindBuffer(buffer_);
    // GL records the buffer bound at this call, so unbinding it afterwards does no harm. With a
    // buffer, nullptr means offset 0.
    glVertexPointer(3, GL_FLOAT, 0, buffer_ ? nullptr : data_);
    gl.BindBuffer(0);
}

void GlArray::BindNormals(GlContext& gl) const {
    gl.BindBuffer(buffer_);
    glNormalPointer(GL_FLOAT, 0, buffer_ ? nullptr : data_);
    gl.BindBuffer(0);
}

} // namespace Tarvimo::View
