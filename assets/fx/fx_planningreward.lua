-- The planning bonus: the level's text (the bonus and its points) shows beside the point
-- where the level starts it, over a few hearts.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    position_offset = { x = 110, y = 20 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "text",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 36,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 2,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = "fromgame",
    position_offset = { x = 110, y = 20 },
    duration = 3,
    fadeout_point = 0.7,
    start_scale = 0.9,
    end_scale = 1.1,
  },
}
