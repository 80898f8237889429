-- Fire at the chef's table: flames and smoke where the game starts it, for as long as the
-- problem lasts, and a caption at first.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_fire.lua",
  },
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_smoke_plume.lua",
  },
  {
    type = "text",
    text = "fxFire",
    font = "fonts/arial.mvec",
    font_size = 40,
    color = { r = 0.88, g = 0.32, b = 0.31 },
    outline = 3,
    outlineColor = { r = 1, g = 0.96, b = 0.91 },
    position = "fromgame",
    duration = 2,
    fadeout_point = 0.6,
    start_scale = 1.3,
    end_scale = 1.0,
  },
}
