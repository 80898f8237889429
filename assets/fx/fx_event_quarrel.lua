-- Two guests quarrel: sparks of temper fly and a sign of anger throbs where the game puts
-- it, until Velka calms them.
sfx_list = {
  {
    type = "particles",
    position = "fromgame",
    particles_script = "fx/pfx_temper.lua",
  },
  {
    type = "sprite",
    position = "fromgame",
    texture_name = "fx/anger",
    duration = 600,
    fadeout_point = 0.99,
    start_scale = 1.0,
    end_scale = 1.0,
    pulse_interval = 0.4,
  },
}
