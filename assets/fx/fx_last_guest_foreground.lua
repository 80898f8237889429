-- The last guests are in: a caption over the room.
sfx_list = {
  {
    type = "text",
    text = "fxLastGuest",
    font = "fonts/monotype_corsiva.mvec",
    font_size = 48,
    color = { r = 0.91, g = 0.71, b = 0.3 },
    outline = 3,
    outlineColor = { r = 0.29, g = 0.2, b = 0.16 },
    position = { x = 400, y = 240 },
    duration = 2.5,
    fadeout_point = 0.6,
    start_scale = 0.7,
    end_scale = 1.1,
  },
}
