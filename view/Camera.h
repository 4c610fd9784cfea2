#pragma once

// An orthographic camera that turns about the machine's Z axis (yaw) and
// tilts towards it (pitch), so Z stays up on the screen. Screen coordinates
// are window pixels: x to the right, y downwards, origin at the top left.

#include "core/ncCoord.h"
#include "view/Box3.h"

namespace Tarvimo::View {

struct ScreenPoint {
    double X = 0;
    double Y = 0;
    double Depth = 0; // towards the viewer: larger is nearer
};

class Camera {
public:
    ncCoord Target;             // the point at the centre of the window
    double Yaw = 0;             // radians about +Z; the eye direction's heading
    double Pitch = 0;           // radians above the XY plane, -pi/2..pi/2
    double UnitsPerPixel = 0.1; // mm per pixel
    int Width = 1;
    int Height = 1;

    Camera() { SetIsometric(); }

    void SetViewport(int width, int height);
    // Looking from front, right and above (+X, -Y, +Z) at the target.
    void SetIsometric();

    // Unit axes of the view in machine coordinates.
    ncCoord Right() const;
    ncCoord Up() const;
    ncCoord Toward() const; // from the target towards the viewer

    ScreenPoint Project(const ncCoord& p) const;
    // The point in the plane through Target that shows at pixel (x, y).
    ncCoord Unproject(double x, double y) const;

    // Mouse drags, in pixels.
    void Rotate(double dx, double dy);
    void Pan(double dx, double dy);
    // Scales by factor (< 1 zooms in) keeping the point under (x, y) in place.
    void ZoomAt(double x, double y, double factor);
    // Centres box and scales it to fill most of the window; an empty or
    // point-like box gets a view of minSize mm across.
    void Fit(const Box3& box, double minSize = 50.0);

    // Column-major model-view matrix for geometry stored relative to origin.
    void ModelView(const ncCoord& origin, double m[16]) const;
    // Half the window in machine units, for glOrtho.
    double HalfWidth() const { return Width * UnitsPerPixel / 2; }
    double HalfHeight() const { return Height * UnitsPerPixel / 2; }
};

// The camera at fraction t (0..1) of the way from a to b, for animated
// view changes: target and pitch linearly, yaw the short way round, the
// scale geometrically.
Camera Blend(const Camera& a, const Camera& b, double t);

} // namespace Tarvimo::View
