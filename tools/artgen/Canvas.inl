#pragma once

namespace artgen {

template <class Shape>
void softShadow(cairo_t* cr, double radius, double alpha, double dx, double dy, Shape shape) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  Surface scratch = makeSurface(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  {
    Context sc = makeContext(scratch.get());
    cairo_set_matrix(sc.get(), &m);
    cairo_set_source_rgba(sc.get(), 0, 0, 0, 1);
    shape(sc.get());
  }
  blur(scratch.get(), radius);
  cairo_user_to_device_distance(cr, &dx, &dy);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, scratch.get(), dx, dy);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace artgen
