#pragma once

namespace artgen {

template <class Shape>
void softShadow(cairo_t* cr, int width, int height, double radius, double alpha, double dx, double dy, Shape shape) {
  Surface scratch = makeSurface(width, height);
  {
    Context sc = makeContext(scratch.get());
    cairo_set_source_rgba(sc.get(), 0, 0, 0, 1);
    shape(sc.get());
  }
  blur(scratch.get(), radius);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, scratch.get(), dx, dy);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace artgen
