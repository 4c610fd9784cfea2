#pragma once

// What the view draws (toolpath, parts, tool, axis triad) and the GL arrays
// that hold it. Lives on the user-interface thread; every call that takes
// the context expects it current.

#include "core/ncPart.h"
#include "view/Camera.h"
#include "view/GlContext.h"
#include "view/Mesh.h"
#include "view/ToolMesh.h"
#include "view/ScreenSimplifier.h"
#include "view/ToolpathGeometry.h"
#include "view/ncViewOptions.h"

#include <memory>
#include <vector>

namespace Tarvimo::View {

struct PartDrawing {
    Mesh Shape;
    ncColor Color;
    ncPart::PartStyle Style = ncPart::PartStyle::SOLID;
    GlArray Positions, Normals;
};

// Per frame: what is selected and where the tool stands.
struct FrameState {
    int Selected = -1;
    bool Playback = false;
    ncCoord ToolPosition;
};

class Scene {
public:
    // gl may be null (no drawing): then only the data is kept.
    void SetToolpath(GlContext* gl, std::shared_ptr<const ToolpathGeometry> toolpath);
    const std::shared_ptr<const ToolpathGeometry>& Toolpath() const { return toolpath_; }
    void SetParts(GlContext* gl, std::vector<PartDrawing> parts);
    const std::vector<PartDrawing>& Parts() const { return parts_; }
    void SetTool(GlContext* gl, ToolShape shape, ncColor color);
    const ToolShape& Tool() const { return tool_; }

    // Uploads again after a new context (all arrays were forgotten).
    void Upload(GlContext& gl);
    void Release(GlContext* gl);

    // Toolpath and the parts that are shown.
    Box3 Extents() const;

    void Draw(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame) const;

private:
    void DrawToolpath(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame,
                      float alpha) const;
    bool HasSolidParts() const;
    void DrawSelected(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame) const;
    void DrawMeshes(GlContext& gl, const Camera& camera) const;
    void DrawTool(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame) const;
    void DrawTriad(const Camera& camera) const;

    std::shared_ptr<const ToolpathGeometry> toolpath_;
    GlArray toolpathArray_;
    mutable ScreenSimplifier simplified_; // of a large toolpath, for the last camera
    std::vector<PartDrawing> parts_;
    Box3 partExtents_; // of the parts shown: every frame needs it, a part may have millions of vertices
    ToolShape tool_;
    ncColor toolColor_;
    GlArray cutterPositions_, cutterNormals_, shankPositions_, shankNormals_;
};

} // namespace Tarvimo::View
