-- A combo of three: sparkles and a spinning star where the points pop up, with a chime.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_burst.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/star",
    duration = 0.8,
    fadeout_point = 0.4,
    start_scale = 0.6,
    end_scale = 1.6,
    rotation_speed = 180,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/bonus_points.ogg",
    duration = 1,
  },
}
