-- A reception ends well in the ballroom: sparkles and confetti under the chandeliers.
sfx_list = {
  {
    type = "particles",
    position = { x = 300, y = 220 },
    particles_script = "fx/pfx_burst_big.lua",
  },
  {
    type = "particles",
    position = { x = 520, y = 220 },
    particles_script = "fx/pfx_burst_big.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 140 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
