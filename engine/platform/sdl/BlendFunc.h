#pragma once
// How a drawn colour combines with what is already in the target.
namespace tl {

enum class BlendFunc {
  // Straight (non-premultiplied) alpha: the default for sprites, layers and labels.
  ALPHA_NON_PREMULTIPLIED,
  // Source already multiplied by its alpha (render textures drawn back to the screen).
  ALPHA_PREMULTIPLIED,
  // Adds the source colour weighted by its alpha.
  ADDITIVE,
  // Replaces the destination, alpha included.
  DISABLE,
  // Keeps the destination colour and multiplies its alpha by the source alpha (clipping masks).
  MASK_MULTIPLY_ALPHA,
  // Multiplies the whole destination, colour and alpha, by the source alpha: masks premultiplied content.
  MASK_MULTIPLY_ALL,
  // Multiplies the whole destination by one minus the source alpha: the inverse mask.
  MASK_MULTIPLY_ALL_INVERSE,
  // Subtracts the source from the destination (results clamp at zero).
  SUBTRACT,
  // Adds the destination to itself (a white source; results clamp at one): sharpens soft masks.
  DOUBLE_DESTINATION,
};

}  // namespace tl
