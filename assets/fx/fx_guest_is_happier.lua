-- A guest cheered up: hearts rise from where the game points.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/heart",
    duration = 1.0,
    fadeout_point = 0.5,
    start_scale = 0.6,
    end_scale = 1.4,
  },
}
