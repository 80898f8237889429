-- A combo of seven or more: a fountain of gold, confetti and a big flash where the points
-- pop up.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_burst_big.lua",
  },
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_confetti.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/glow",
    duration = 0.9,
    fadeout_point = 0.3,
    start_scale = 1.0,
    end_scale = 3.2,
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/star",
    duration = 1.2,
    fadeout_point = 0.5,
    start_scale = 1.0,
    end_scale = 2.6,
    rotation_speed = 300,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/goal_reached.ogg",
    duration = 2,
  },
}
