-- A combo of five: a fountain of gold stars and a flash where the points pop up.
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
    duration = 0.7,
    fadeout_point = 0.3,
    start_scale = 0.8,
    end_scale = 2.4,
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/star",
    duration = 1.0,
    fadeout_point = 0.5,
    start_scale = 0.8,
    end_scale = 2.0,
    rotation_speed = 240,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/bonus_points.ogg",
    duration = 1,
  },
}
