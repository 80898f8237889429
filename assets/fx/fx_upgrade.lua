-- An upgrade is earned in the endless reception: sparkles at the upgrade button and a
-- caption.
sfx_list = {
  {
    type = "particles",
    position = { x = 190, y = 565 },
    particles_script = "fx/pfx_burst.lua",
  },
  {
    type = "sprite",
    position = { x = 190, y = 565 },
    texture_name = "fx/sparkle",
    duration = 2,
    fadeout_point = 0.5,
    start_scale = 1.0,
    end_scale = 2.5,
    pulse_interval = 0.25,
  },
  {
    type = "text",
    text = "fxUpgradeEarned",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 48,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 260 },
    duration = 2.5,
    fadeout_point = 0.7,
    start_scale = 0.8,
    end_scale = 1.2,
  },
  {
    type = "sound",
    sound_name = "assets/audio/sfx/bonus_points.ogg",
    duration = 1,
  },
}
