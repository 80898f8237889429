-- A reception ends well in the garden: hearts and confetti over the lawn.
sfx_list = {
  {
    type = "particles",
    position = { x = 300, y = 300 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "particles",
    position = { x = 500, y = 320 },
    particles_script = "fx/pfx_hearts.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 140 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
