-- Velka's boost meter is used: a burst of gold from the meter and a caption.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_burst_big.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/glow",
    duration = 1.0,
    fadeout_point = 0.4,
    start_scale = 1.0,
    end_scale = 3.0,
  },
  {
    type = "text",
    text = "fxBoost",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 56,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 250 },
    duration = 2,
    fadeout_point = 0.6,
    start_scale = 0.8,
    end_scale = 1.3,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/goal_reached.ogg",
    duration = 2,
  },
}
