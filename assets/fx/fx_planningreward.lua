-- The planning bonus: the game's text ("Planning Bonus +300!") floats up where the game puts
-- it, among hearts.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "text",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 30,
    color = { r = 0.49, g = 0.31, b = 0.48 },
    outline = 2,
    outlineColor = { r = 1, g = 0.96, b = 0.91 },
    position = "fromgame",
    duration = 3,
    fadeout_point = 0.7,
    start_scale = 0.9,
    end_scale = 1.1,
  },
}
