-- Points lost: a grey puff where the loss pops up (the level plays the loss sound).
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_steam.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/smoke",
    duration = 0.8,
    fadeout_point = 0.2,
    start_scale = 0.6,
    end_scale = 1.4,
  },
}
