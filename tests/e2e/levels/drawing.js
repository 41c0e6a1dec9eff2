{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 9,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 5,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 6,
     "posY": 1,
     "gridLength": 2,
     "angle": 1,
     "color": "GREEN"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 5,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "obstacles": [
    {
     "posX": 3,
     "posY": 1,
     "gridLength": 1,
     "angle": 0,
     "type": 3
    }
   ]
  }
 }
}
