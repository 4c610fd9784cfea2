/*
 * Keeps the toolpath, parts and tool in main memory beside the GL arrays made from them, and draws
 * each frame from both. The setters replace the data and fill the arrays when a context is given;
 * Upload fills them again from the kept data. Draw depends on its order: opaque parts fill the
 * depth buffer, the path is tested against it, the tool and the selected move follow, and
 * transparent parts blend over the result before the triad takes the corner. The helpers share GL
 * state, so what one leaves set matters to the next.
 */
#include "view/Scene.h"

#include <algorithm>
#include <cmath>

// wingdi.h defines TRANSPARENT, which would hide the part style of that name.
#ifdef TRANSPARENT
#undef TRANSPARENT
#endif

namespace Tarvimo::View {

namespace {
constexpr float kFeedWidth = 2.0f;
constexpr float kDenseFeedWidth = 1.0f; // wide lines cost too much when they are many
constexpr float kRapidWidth = 1.0f;
constexpr float kSelectedWidth = 3.0f;
constexpr GLushort kRapidStipple = 0x0F0F; // dashes of four pixels
constexpr int kTriadSize = 90;             // pixels
constexpr float kTransparentAlpha = 0.35f;
constexpr float kHiddenAlpha = 0.3f;  // the path behind a part
// Toolpaths above this many vertices are drawn simplified for the view.
constexpr std::size_t kSimplifyAbove = 200000;
constexpr double kSimplifyTolerance = 0.4; // pixels
const ncColor kShankColor = ncColor::FromRgb(150, 150, 160);

// A negative alpha keeps the colour's own A. Any other value replaces it, cut to a byte and not
// rounded: 0.35 gives 89.25 and so 89.
void Color(const ncColor& c, float alpha = -1) {
    glColor4ub(c.R, c.G, c.B, alpha < 0 ? c.A : GLubyte(alpha * 255));
}

void DrawRange(VertexRange r) {
    if (r.Count > 0)
        glDrawArrays(GL_LINES, GLint(r.First), GLsizei(r.Count));
}

// Replaces the matrix instead of multiplying it, and leaves GL_MODELVIEW as the current mode. The
// vertices drawn next must be relative to the same origin: zero for parts, Origin() for the path,
// the tool position for the tool.
void LoadModelView(const Camera& camera, const ncCoord& origin) {
    double m[16];
    camera.ModelView(origin, m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m);
}

void SetArray(GlContext* gl, GlArray& array, const std::vector<float>& data) {
    if (gl)
        array.Set(*gl, data.data(), data.size(), true);
    else
        array.Forget();
}

void DrawTriangles(GlContext& gl, const GlArray& positions, const GlArray& normals, std::size_t vertices) {
    if (vertices == 0)
        return;
    // The vertex array is already on throughout Draw. Normals are on just for triangles: left on,
    // the lines drawn later would read normals too, from an array sized for a mesh.
    glEnableClientState(GL_NORMAL_ARRAY);
    positions.BindVertices(gl);
    normals.BindNormals(gl);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
    glDisableClientState(GL_NORMAL_ARRAY);
}

void SetLight() {
    // A light over the viewer's left shoulder, fixed to the eye.
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the modelview matrix current at the call, so the
    // identity here is what fixes the light to the eye.
    glLoadIdentity();
    const GLfloat direction[] = {-0.35f, 0.45f, 1.0f, 0.0f};
    const GLfloat ambient[] = {0.32f, 0.32f, 0.32f, 1.0f};
    const GLfloat diffuse[] = {0.78f, 0.78f, 0.78f, 1.0f};
    const GLfloat specular[] = {0.25f, 0.25f, 0.25f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    const GLfloat shine[] = {0.3f, 0.3f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 24.0f);
    glEnable(GL_LIGHT0);
    // Lets glColor set the ambient and diffuse material, which is how Color() takes effect on lit
    // faces.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void Background(const ncColor& c) {
    // A soft vertical gradient: the given colour at the bottom, lighter above.
    auto lift = [](std::uint8_t v) { return GLubyte(std::min(255, v + 22)); };
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Turning the test off also stops depth writes, so the quad leaves the cleared depth alone and
    // hides nothing drawn later.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3ub(c.R, c.G, c.B);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glColor3ub(lift(c.R), lift(c.G), lift(c.B));
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

// Axis letters as strokes in a unit box centred on the origin.
void Letter(char axis, float x, float y, float size) {
    static const float kX[] = {-.5f, -.5f, .5f, .5f, -.5f, .5f, .5f, -.5f};
    static const float kY[] = {-.5f, .5f, 0, 0, .5f, .5f, 0, 0, 0, 0, 0, -.5f};
    static const float kZ[] = {-.5f, .5f, .5f, .5f, .5f, .5f, -.5f, -.5f, -.5f, -.5f, .5f, -.5f};
    const float* p = axis == 'X' ? kX : axis == 'Y' ? kY : kZ;
    // Counts points, two to a stroke: four for the two strokes of X, six for the three of Y or Z.
    // A larger count would read past the tables.
    const int n = axis == 'X' ? 4 : 6;
    glBegin(GL_LINES);
    for (int i = 0; i < n; ++i)
        glVertex2f(x + p[2 * i] * size * 0.8f, y + p[2 * i + 1] * size);
    glEnd();
}
} // namespace

void Scene::SetToolpath(GlContext* gl, std::shared_ptr<const ToolpathGeometry> toolpath) {
    if (gl)
        toolpathArray_.Release(*gl);
    toolpath_ = std::move(toolpath);
    // Matches() knows a path by its address and vertex count. After a null toolpath the next one
    // may be allocated at the old address, so the copy is dropped here.
    simplified_.Reset();
    if (toolpath_)
        SetArray(gl, toolpathArray_, toolpath_->Vertices());
    else
        toolpathArray_.Forget();
}

// The move below replaces the old drawings, arrays included, so their buffers are released first,
// while parts_ still refers to them.
void Scene::SetParts(GlContext* gl, std::vector<PartDrawing> parts) {
    for (auto& p : parts_) {
        if (gl) {
            p.Positions.Release(*gl);
            p.Normals.Release(*gl);
        }
    }
    parts_ = std::move(parts);
    partExtents_ = Box3{};
    for (auto& p : parts_) {
        SetArray(gl, p.Positions, p.Shape.Positions);
        SetArray(gl, p.Normals, p.Shape.Normals);
        // Wireframe and transparent parts count, hidden ones do not. The box stays right because
        // shapes and styles change nowhere else: Parts() gives a const reference.
        if (p.Style != ncPart::PartStyle::HIDDEN)
            partExtents_.Add(p.Shape.Extents());
    }
}

void Scene::SetTool(GlContext* gl, ToolShape shape, ncColor color) {
    if (gl) {
        for (GlArray* a : {&cutterPositions_, &cutterNormals_, &shankPositions_, &shankNormals_})
            a->Release(*gl);
    }
    tool_ = std::move(shape);
    toolColor_ = color;
    SetArray(gl, cutterPositions_, tool_.Cutter.Positions);
    SetArray(gl, cutterNormals_, tool_.Cutter.Normals);
    SetArray(gl, shankPositions_, tool_.Shank.Positions);
    SetArray(gl, shankNormals_, tool_.Shank.Normals);
}

// Releases nothing first, since buffers of an earlier context mean nothing in this one.
void Scene::Upload(GlContext& gl) {
    if (toolpath_)
        SetArray(&gl, toolpathArray_, toolpath_->Vertices());
    for (auto& p : parts_) {
        SetArray(&gl, p.Positions, p.Shape.Positions);
        SetArray(&gl, p.Normals, p.Shape.Normals);
    }
    SetArray(&gl, cutterPositions_, tool_.Cutter.Positions);
    SetArray(&gl, cutterNormals_, tool_.Cutter.Normals);
    SetArray(&gl, shankPositions_, tool_.Shank.Positions);
    SetArray(&gl, shankNormals_, tool_.Shank.Normals);
}

// With null nothing can be freed, so the arrays just forget. The shapes stay either way, and
// Upload can follow.
void Scene::Release(GlContext* gl) {
    std::vector<GlArray*> arrays{&toolpathArray_, &cutterPositions_, &cutterNormals_, &shankPositions_, &shankNormals_};
    for (auto& p : parts_) {
        arrays.push_back(&p.Positions);
        arrays.push_back(&p.Normals);
    }
    for (GlArray* a : arrays) {
        if (gl)
            a->Release(*gl);
        else
            a->Forget();
    }
}

Box3 Scene::Extents() const {
    Box3 box = partExtents_;
    if (toolpath_)
        box.Add(toolpath_->Extents());
    return box;
}

void Scene::Draw(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame) const {
    glViewport(0, 0, camera.Width, camera.Height);
    // glClear obeys the scissor box, so the test has to be off before it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(options.BackColor.R / 255.f, options.BackColor.G / 255.f, options.BackColor.B / 255.f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_STIPPLE);
    glDepthMask(GL_TRUE);
    glShadeModel(GL_SMOOTH);
    Background(options.BackColor);

    // Depth range: everything drawn, seen from the target.
    Box3 box = Extents();
    const double reach = std::max(tool_.Length, tool_.Diameter);
    box.Add(frame.ToolPosition.X - reach, frame.ToolPosition.Y - reach, frame.ToolPosition.Z - reach);
    box.Add(frame.ToolPosition.X + reach, frame.ToolPosition.Y + reach, frame.ToolPosition.Z + reach);
    const ncCoord c = box.Center();
    const double halfDiagonal = std::hypot(box.Max.X - box.Min.X, box.Max.Y - box.Min.Y, box.Max.Z - box.Min.Z) / 2;
    // Bounds the distance of the box's points from the target: centre distance plus half the
    // diagonal. A centre 30 away and a box of 60 by 80 by 0 give 30 + 50 + 1 = 81, so the range
    // runs from -81 to 81. The 1 keeps it open when everything lies in one point on the target.
    const double depth =
        std::hypot(c.X - camera.Target.X, c.Y - camera.Target.Y, c.Z - camera.Target.Z) + halfDiagonal + 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-camera.HalfWidth(), camera.HalfWidth(), -camera.HalfHeight(), camera.HalfHeight(), -depth, depth);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnableClientState(GL_VERTEX_ARRAY);

    SetLight();
    DrawMeshes(gl, camera);
    if (HasSolidParts()) {
        // The path where a part hides it, faintly, so that it never disappears.
        glDepthFunc(GL_GREATER);
        // With the test reversed, a write would move the stored depth behind the part, and the
        // full-strength pass below would then show through it.
        glDepthMask(GL_FALSE);
        DrawToolpath(gl, camera, options, frame, kHiddenAlpha);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
    }
    DrawToolpath(gl, camera, options, frame, 1.0f);
    DrawTool(gl, camera, options, frame);
    DrawSelected(gl, camera, options, frame);

    // Transparent parts last, over everything else, without writing depth.
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque things in front hide these parts, but two transparent parts
    // do not cut each other out by their order in the list.
    glDepthMask(GL_FALSE);
    LoadModelView(camera, {});
    for (const auto& p : parts_) {
        if (p.Style != ncPart::PartStyle::TRANSPARENT)
            continue;
        Color(p.Color, kTransparentAlpha);
        DrawTriangles(gl, p.Positions, p.Normals, p.Shape.Positions.size() / 3);
    }
    // Needed before the triad's depth clear and the next frame's: glClear leaves the depth buffer
    // alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_VERTEX_ARRAY);

    DrawTriad(camera);
}

void Scene::DrawMeshes(GlContext& gl, const Camera& camera) const {
    LoadModelView(camera, {});
    glEnable(GL_LIGHTING);
    // Faces a little behind the lines, so a path on a surface stays visible.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    for (const auto& p : parts_) {
        if (p.Style == ncPart::PartStyle::HIDDEN || p.Style == ncPart::PartStyle::TRANSPARENT)
            continue;
        Color(p.Color, 1.0f);
        if (p.Style == ncPart::PartStyle::WIREFRAME) {
            glDisable(GL_LIGHTING);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        }
        DrawTriangles(gl, p.Positions, p.Normals, p.Shape.Positions.size() / 3);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
}

bool Scene::HasSolidParts() const {
    // Only faces hide the path: a wireframe covers no more than its edges.
    for (const auto& p : parts_)
        if (p.Style == ncPart::PartStyle::SOLID && !p.Shape.Empty())
            return true;
    return false;
}

void Scene::DrawToolpath(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame,
                         float alpha) const {
    if (!toolpath_ || toolpath_->VertexCount() == 0)
        return;
    const ToolpathGeometry& path = *toolpath_;
    LoadModelView(camera, path.Origin());
    const bool simplify = path.VertexCount() > kSimplifyAbove;
    if (simplify) {
        // Rebuilt after a turn or zoom. A pan, or the second pass of the same frame, finds a match
        // and reuses the copy.
        if (!simplified_.Matches(path, camera))
            simplified_.Build(path, camera, kSimplifyTolerance);
        // With a buffer bound, glVertexPointer would take the address as an offset into it. GL
        // reads this memory at each draw call, so simplified_ must not change until the loop below
        // is done.
        gl.BindBuffer(0);
        glVertexPointer(3, GL_FLOAT, 0, simplified_.Vertices().data());
    } else {
        toolpathArray_.BindVertices(gl);
    }
    auto played = [&](ToolpathGeometry::Region r, std::size_t move) {
        return simplify ? simplified_.PlayedRange(r, move) : path.PlayedRange(r, move);
    };
    auto unplayed = [&](ToolpathGeometry::Region r, std::size_t move) {
        return simplify ? simplified_.UnplayedRange(r, move) : path.UnplayedRange(r, move);
    };

    // A selection outside the path counts as no playback: cut is 0 and the regions are drawn whole
    // as unplayed. In playback with Selected at 5, moves 0 to 4 get the played colour and later
    // ones their own, and DrawSelected then covers move 5.
    const bool playing = frame.Playback && frame.Selected >= 0 && std::size_t(frame.Selected) < path.MoveCount();
    const std::size_t cut = playing ? std::size_t(frame.Selected) : 0;
    struct Pass {
        ToolpathGeometry::Region Region;
        ncColor Color;
        float Width;
    };
    const float feedWidth = simplify ? kDenseFeedWidth : kFeedWidth;
    const Pass passes[] = {{ToolpathGeometry::Feed, options.FeedColor, feedWidth},
                           {ToolpathGeometry::Arc, options.ArcColor, feedWidth},
                           {ToolpathGeometry::Rapid, options.RapidColor, kRapidWidth}};
    // Smooth lines where they are few enough to afford it.
    if (!simplify) {
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    }
    // Smoothing works by lowering the alpha at a line's edges, so it needs blending as much as the
    // faint pass does.
    if (!simplify || alpha < 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (const Pass& pass : passes) {
        glLineWidth(pass.Width);
        // Dashes are cut into many short lines by some drivers (Mesa's
        // among them): a dense path keeps its rapids solid, told apart by colour.
        if (pass.Region == ToolpathGeometry::Rapid && !simplify) {
            // With GL_LINES the pattern starts afresh at each segment, so a rapid shorter than
            // four pixels comes out solid.
            glLineStipple(1, kRapidStipple);
            glEnable(GL_LINE_STIPPLE);
        }
        if (playing) {
            Color(options.PlayedColor, alpha);
            DrawRange(played(pass.Region, cut));
        }
        Color(pass.Color, alpha);
        DrawRange(unplayed(pass.Region, cut));
        glDisable(GL_LINE_STIPPLE);
    }
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);

    glLineWidth(1.0f);
}

void Scene::DrawSelected(GlContext& gl, const Camera& camera, const ncViewOptions& options,
                         const FrameState& frame) const {
    if (!toolpath_ || frame.Selected < 0 || std::size_t(frame.Selected) >= toolpath_->MoveCount())
        return;
    // Over everything, the tool included, so it is never hidden; in full detail.
    LoadModelView(camera, toolpath_->Origin());
    // MoveRange counts vertices of the full path, so the full array is bound even when
    // DrawToolpath used the simplified one.
    toolpathArray_.BindVertices(gl);
    glDepthFunc(GL_ALWAYS);
    glLineWidth(kSelectedWidth);
    Color(options.SelectedColor, 1.0f);
    DrawRange(toolpath_->MoveRange(std::size_t(frame.Selected)));
    glLineWidth(1.0f);
    glDepthFunc(GL_LEQUAL);
}

void Scene::DrawTool(GlContext& gl, const Camera& camera, const ncViewOptions& options, const FrameState& frame) const {
    (void)options;
    // Using the position as the origin moves the tool without touching its vertices, so playback
    // needs no upload.
    LoadModelView(camera, frame.ToolPosition);
    glEnable(GL_LIGHTING);
    Color(toolColor_, 1.0f);
    DrawTriangles(gl, cutterPositions_, cutterNormals_, tool_.Cutter.Positions.size() / 3);
    Color(kShankColor, 1.0f);
    DrawTriangles(gl, shankPositions_, shankNormals_, tool_.Shank.Positions.size() / 3);
    glDisable(GL_LIGHTING);
}

void Scene::DrawTriad(const Camera& camera) const {
    // In the bottom-left corner, turning with the view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kTriadSize, kTriadSize);
    // The scissor box limits this clear to the corner, where scene depth could otherwise hide the
    // axes.
    glClear(GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, kTriadSize, kTriadSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Leaves room for the letters: centred up to 1.3 out, with half a height of 0.12, they end at
    // 1.42. A unit is 90 / 3.2, about 28 pixels.
    glOrtho(-1.6, 1.6, -1.6, 1.6, -2, 2);
    Camera rotation = camera;
    rotation.Target = {};
    LoadModelView(rotation, {});
    const ncCoord r = camera.Right(), u = camera.Up();
    struct Axis {
        char Name;
        ncCoord Dir;
        GLubyte R, G, B;
    };
    const Axis axes[] = {
        {'X', {1, 0, 0}, 235, 80, 80}, {'Y', {0, 1, 0}, 100, 220, 100}, {'Z', {0, 0, 1}, 90, 150, 255}};
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    for (const Axis& a : axes) {
        glColor3ub(a.R, a.G, a.B);
        glVertex3d(0, 0, 0);
        glVertex3d(a.Dir.X, a.Dir.Y, a.Dir.Z);
    }
    glEnd();
    // Letters upright on the screen, beyond the end of each axis.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.5f);
    for (const Axis& a : axes) {
        // The dot products with the camera's right and up vectors give the axis end on the screen.
        // An axis pointing straight at the viewer gives 0 and 0, so its letter sits in the centre.
        const double sx = a.Dir.X * r.X + a.Dir.Y * r.Y + a.Dir.Z * r.Z;
        const double sy = a.Dir.X * u.X + a.Dir.Y * u.Y + a.Dir.Z * u.Z;
        glColor3ub(a.R, a.G, a.B);
        Letter(a.Name, float(sx * 1.3), float(sy * 1.3), 0.24f);
    }
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Tarvimo::View
