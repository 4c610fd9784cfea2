#pragma once

// The OpenGL context of a window, through WGL. Works with what every Windows
// machine offers, down to the OpenGL 1.1 of remote desktops and virtual
// machines: buffer objects are used when the driver has them, client vertex
// arrays otherwise.

#include <windows.h>

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarvimo::View {

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Sets a double-buffered pixel format with depth on the window and
    // makes a context current on it. allowBuffers false keeps to 1.1.
    bool Create(HWND hwnd, bool allowBuffers);
    void Destroy();
    bool Valid() const { return rc_ != nullptr; }
    bool MakeCurrent();
    bool Swap();

    // Offscreen drawing: frames go to a framebuffer object of this size and
    // Present copies them to a window through GDI. That window needs no
    // pixel format of its own, and the copy shows on every display, also
    // where a child window's GL surface is not composited onto its parent.
    // False when the driver has no framebuffer objects (OpenGL 1.1).
    bool SetOffscreenSize(int width, int height);
    bool Offscreen() const { return framebuffer_ != 0; }
    // Shows the frame just drawn: copied to dc when offscreen, else swapped.
    bool Present(HDC dc, int width, int height);

    bool HasBuffers() const { return genBuffers_ != nullptr; }
    // A buffer object with the data, 0 when buffers are missing or the
    // driver ran out of memory (the caller then uses client arrays).
    GLuint CreateBuffer(const void* data, std::size_t bytes);
    void DeleteBuffer(GLuint buffer);
    void BindBuffer(GLuint buffer); // 0 unbinds: pointers are client memory again

private:
    using GenBuffers = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteBuffers = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindBufferFn = void(APIENTRY*)(GLenum, GLuint);
    using BufferData = void(APIENTRY*)(GLenum, std::ptrdiff_t, const void*, GLenum);

    void LoadBufferFunctions();
    void LoadFramebufferFunctions();
    void DeleteFramebuffer();

    using GenNames = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteNames = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindName = void(APIENTRY*)(GLenum, GLuint);
    using RenderbufferStorage = void(APIENTRY*)(GLenum, GLenum, GLsizei, GLsizei);
    using FramebufferRenderbuffer = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint);
    using CheckFramebufferStatus = GLenum(APIENTRY*)(GLenum);
    GenNames genFramebuffers_ = nullptr, genRenderbuffers_ = nullptr;
    DeleteNames deleteFramebuffers_ = nullptr, deleteRenderbuffers_ = nullptr;
    BindName bindFramebuffer_ = nullptr, bindRenderbuffer_ = nullptr;
    RenderbufferStorage renderbufferStorage_ = nullptr;
    FramebufferRenderbuffer framebufferRenderbuffer_ = nullptr;
    CheckFramebufferStatus checkFramebufferStatus_ = nullptr;
    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;

    std::vector<std::uint32_t> frame_; // the read-back frame, reused
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;
    HGLRC rc_ = nullptr;
    GenBuffers genBuffers_ = nullptr;
    DeleteBuffers deleteBuffers_ = nullptr;
    BindBufferFn bindBuffer_ = nullptr;
    BufferData bufferData_ = nullptr;
};

// Vertex data in a buffer object when there is one, else in client memory
// kept alive by the owner of the data.
class GlArray {
public:
    void Set(GlContext& gl, const float* data, std::size_t floats, bool upload);
    void Release(GlContext& gl);                                 // frees the buffer object, if any
    void Forget() { buffer_ = 0, data_ = nullptr, floats_ = 0; } // the context is gone
    // Points the vertex (or normal) array at the data.
    void BindVertices(GlContext& gl) const;
    void BindNormals(GlContext& gl) const;
    bool Empty() const { return floats_ == 0; }

private:
    GLuint buffer_ = 0;
    const float* data_ = nullptr;
    std::size_t floats_ = 0;
};

} // namespace Tarvimo::View
