-- A reception ends well in the terrace, over the whole screen: fireworks and the caption.
sfx_list = {
  {
    type = "particles",
    position = { x = 400, y = 300 },
    particles_script = "fx/pfx_fireworks.lua",
  },
  {
    type = "text",
    text = "fxLevelComplete",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 60,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 260 },
    duration = 3.5,
    fadeout_point = 0.7,
    start_scale = 0.8,
    end_scale = 1.2,
  },
}
