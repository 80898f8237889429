-- Points won: a small burst of sparkles where they pop up.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_burst.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/sparkle",
    duration = 0.5,
    fadeout_point = 0.3,
    start_scale = 0.5,
    end_scale = 1.4,
  },
}
